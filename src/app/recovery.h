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

#include "console/cell.h"
#include "model/document.h"
#include "model/row_span.h"
#include "model/work_view.h"

// The work screen as the user sees it: the true cells, without overlays, marking or the
// status line.
ScreenBytes workScreenAsSeen();
// Every row of the document as the user sees it: the rows on view as above.
Document workDocumentAsSeen();
// The cells of workDocumentAsSeen into cells, whose room is used again.
void readWorkCellsAsSeen(std::vector<std::uint8_t>& cells);
// The same for the rows in rows and the rows on view only: cells takes the document's
// height, and its other rows are left as they were.
void readWorkRowsAsSeen(std::vector<std::uint8_t>& cells, RowSpan rows);

// The screen image the work belongs to, after which recovery copies are named: the one
// named on the command line (whether it could be read or not), then the last one read
// or saved (model/work_file.h tells of those). Reading or saving one also tells what it
// holds, and this run's copy goes.
void workFileNamed(const char* name);

// What the work belongs to, as one text for the undo history: fileName, the screen
// image of the work and what it held when last read or saved. An undo or redo across a
// read puts it back with putWorkOrigin: the next save offers that name again and the
// recovery copy follows that screen image.
std::string workOrigin();
// The same into origin, whose room is used again: read around every key.
void readWorkOrigin(std::string& origin);
void putWorkOrigin(const std::string& origin);

// Writes the recovery copy when there is unsaved work (a work screen that is not blank
// and differs from the screen image it belongs to, or any when there is none) that the
// copy does not hold yet; removes the copy when there is no unsaved work.
void keepRecoveryCopy();
// The user quit, after saving or choosing not to (a no, a cancelled name, a blank
// screen): this run's copy goes.
void finishRecovery();
// The work was just restored from an earlier run's copy (lockFd: an open descriptor of
// it holding its lock): that copy becomes this run's, and goes once the work is saved.
void workRestoredFrom(const char* copyName, int lockFd);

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
