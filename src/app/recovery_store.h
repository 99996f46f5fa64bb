// Where this run's recovery copy of the work screen goes and how it is written: beside
// the screen image the work belongs to ("NAME.save", or "kelvastrum.save"), else in the
// current directory, else in the home directory; under the first free name of NAME.save,
// NAME.save.1, ... so that nothing existing is ever overwritten, and then kept up to
// date in place. Everything but setRecoveryPlaces is async-signal-safe: it works on
// fixed buffers set up beforehand, so a crash handler can save the work too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/cell.h"

// What a recovery copy holds (see recovery_copy_format.h): its bytes, in the one buffer
// every encoding writes (so valid until the next), and a digest of them by which two
// are compared (only the digest is kept of what a file held).
struct WorkBytes {
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    std::uint64_t digest = 0;
};

bool operator==(const WorkBytes& a, const WorkBytes& b);

// The places tried, for work that belongs to workFile (empty: none): beside it as
// "workFile.save", then in the current directory and in the home directory under its
// whole path with "%" for "/" and ".save" added; work of no screen image goes to
// "kelvastrum.save" in the current directory, then in the home directory. Forgets this
// run's copy (callers remove it first).
void setRecoveryPlaces(const char* workFile);
// The first place: workFile with ".save", or "kelvastrum.save".
const char* firstRecoveryPlace();
int recoveryPlaceCount();
const char* recoveryPlace(int i);

// Writes bytes as this run's recovery copy: over the copy it already has (a temporary
// file, fsync, rename), else under a fresh name at the first place that takes it. An
// unchanged copy is not written again. Returns the copy's name, or nullptr when no
// place took it.
const char* storeRecoveryCopy(const WorkBytes& work);
// Removes this run's copy, if it has one.
void removeRecoveryCopy();
// This run's copy, or an empty text.
const char* recoveryCopyName();
// An earlier run's copy becomes this run's (the work was restored from it): kept up to
// date under its name, removed as this run's copy is. lockFd is an open descriptor of it
// holding its lock, which passes to the store.
void adoptRecoveryCopy(const char* name, int lockFd);
// This run no longer keeps its copy up to date, and leaves the file as it is (a restore
// undone); returns the descriptor holding its lock, which the caller keeps.
int releaseRecoveryCopy();
// Forgets everything: the start of a run.
void resetRecoveryStore();
