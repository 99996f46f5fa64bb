// The running program's state, in one object: what the editor holds between two keys.
// runProgram puts a fresh one in place before anything else runs (resetRunningProgram),
// so a run in the same process (the tests) starts from nothing. The names the program
// uses for the parts (editorState, workScreenCopy, canvas, undoHistory, lastBlock …) are
// references into it. Outside it only: the console (the machine itself), and what a
// signal handler reads (the signal table, the temporary files, the rescue's own record
// of the work).
#pragma once

#include <sys/types.h>

#include <string>

#include "console/cell.h"
#include "model/block_bounds.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/undo_history.h"
#include "model/undo_reading.h"
#include "model/work_file.h"
#include "model/work_view.h"

// The editor's mouse: the cell the left button went down on, while it is down and the
// press was on an editable row, and whether it went down on the status line.
struct MousePress {
    bool held = false;
    int row = 0;
    int col = 0;
    bool onStatusLine = false;
};

// The file last read when it held more rows than the editor keeps.
struct CutFile {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// What the rescue of the work remembers beside its signal-time record.
struct RecoveryNotes {
    std::string report;        // the last rescue's report
    std::string restoredCopy;  // the copy of an earlier run the work was restored from
    int restoredLock = -1;     // the lock held on it
    bool copyFailing = false;  // the last attempt to write the copy found no place
};

// The keys since the last recovery copy and the rest of the keyboard.
struct RecoveryPace {
    int keysSinceCopy = 0;
    long restingSince = -1;  // ms of the day the rest began, or -1 while keys come
};

struct RunningProgram {
    EditorState editor;
    ScreenBytes workScreenCopy{};
    Canvas canvas;
    WorkWhereabouts whereabouts;
    WorkFileListener workFileListener;
    UndoHistory undo;
    UndoReading undoReading;
    BlockMark lastBlock;
    CursorPos lastBlockCursor = 0;
    MousePress mouse;
    CutFile cutFile;
    RecoveryNotes recovery;
    RecoveryPace recoveryPace;
};

extern RunningProgram runningProgram;

// Every part back to its state before start-up (a held lock is the rescue's to close).
void resetRunningProgram();
