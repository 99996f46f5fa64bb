/*
 * Defines the one state object and resets parts in place, so references to them stay valid.
 */
#include "model/running_program.h"

RunningProgram runningProgram;

void resetRunningProgram() {
    RunningProgram& p = runningProgram;
    p.editor = EditorState{};
    p.workScreenCopy.fill(0);
    p.canvas = Canvas{};
    p.whereabouts = WorkWhereabouts{};
    // UndoHistory cannot be assigned, so it is cleared.
    p.undo.clear();
    p.undoReading = UndoReading{};
    p.lastBlock = BlockMark{};
    p.lastBlockCursor = 0;
    p.mouse = MousePress{};
    p.cutFile = CutFile{};
    p.recoveryPace = RecoveryPace{};
}
