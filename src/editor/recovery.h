// Keeping the work when the program is stopped from outside (a signal, the terminal gone,
// a crash) or killed: the work screen as the user sees it is written as a screen image
// beside the screen image it belongs to, under a name that never overwrites anything
// (see recovery_store.h). While the user works, the same recovery copy is kept up to date
// (see recovery_timing.h), so even SIGKILL or a power cut loses at most the last moments.
// There is only a copy while there is unsaved work.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "blocks/block_mark.h"
#include "console/cell.h"

using ScreenImage = std::array<std::uint8_t, screenBytes>;

// Where the work screen is while the program waits. The modes that draw over it keep
// this up to date. They set it and clear it by hand, not from a destructor: a stop
// unwinds the stack before the rescue reads it.
enum class WorkView {
    none,      // start-up: there is no work yet
    display,   // editing: the display, with the row under the status line in the copy
    copy,      // help, settings, menu, block marking: the copy holds the work screen
    floating,  // a block floats: the display, with floatingBlock shown marked
};

struct WorkWhereabouts {
    WorkView view = WorkView::none;
    BlockBounds floatingBlock;
};

extern WorkWhereabouts workWhereabouts;

// The work screen as the user sees it: the true cells, without overlays, marking or the
// status line.
ScreenImage workScreenAsSeen();
// True when every cell is the blank Cell.
bool isBlankScreen(const ScreenImage& image);

// The screen image the work belongs to, after which recovery copies are named: the one
// named on the command line (whether it could be read or not), then the last one read
// or saved. Reading or saving one also tells what it holds, and this run's copy goes.
void workFileNamed(const char* name);
void workReadFrom(const char* name, const ScreenImage& image);
void workSavedTo(const char* name, const ScreenImage& image);

// Writes the recovery copy when there is unsaved work (a work screen that is not blank
// and differs from the screen image it belongs to, or any when there is none) that the
// copy does not hold yet; removes the copy when there is no unsaved work.
void keepRecoveryCopy();
// The user quit, after saving or choosing not to (a no, a cancelled name, a blank
// screen): this run's copy goes.
void finishRecovery();
// At start: when a recovery file of an earlier run exists beside the file named on the
// command line, shows "UNSAVED WORK IN " with its name on the status row (the newest,
// when there are several); true when it did. A later save of exactly its content
// removes that file.
bool announceEarlierRecovery();

// Saves the work screen as the stop's recovery copy (nothing when there is no unsaved
// work) and sets rescueReport, which begins with the cause ("stopped", "internal
// error ...").
void rescueWork(const std::string& cause = "stopped");
// The same from a crash handler: removes the program's temporary files first, and
// returns the report. Async-signal-safe.
const char* rescueAfterCrash(int signal);
// What the program has to tell on standard error once the terminal is given back
// (where the work went), or an empty string.
const std::string& rescueReport();
// Bytes outside printable ASCII as \xNN: a name shown on a terminal cannot act on it.
std::string printableName(const std::string& name);
// Start of a run.
void resetRecovery();
