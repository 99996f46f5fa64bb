#include "app/undo_steps.h"

#include <algorithm>

#include "app/recovery.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/running_program.h"
#include "model/work_screen.h"
#include "screens/status_line.h"

UndoHistory& undoHistory = runningProgram.undo;

namespace {

// As every overlay does on closing: the copy goes back to the display whole, so the row
// under the status line is put back too, and then the status line is drawn over it.
// The view goes to where the step was made, so the change undone is in sight.
void putWorkState(const WorkState& state) {
    canvas.document.bytes = state.cells;
    canvas.viewTop = state.viewTop;
    workScreenCopy = canvas.document.screenAt(state.viewTop, blankCell());
    restoreWorkScreen();
    setBlankCell(state.blank);
    editorState.inputFieldColor = state.inputFieldColor;
    setCursorPos(state.cursor);
    if (state.origin != workOrigin()) putWorkOrigin(state.origin);
    redrawStatusLine();
}

void refuse() {
    beep(800, 50);
}

}  // namespace

void readWorkState(WorkState& state) {
    readWorkCellsAsSeen(state.cells);
    state.viewTop = canvas.viewTop;
    state.blank = blankCell();
    state.inputFieldColor = editorState.inputFieldColor;
    state.cursor = getCursor();
    state.origin = workOrigin();
}

WorkState currentWorkState() {
    WorkState state;
    readWorkState(state);
    return state;
}

std::span<const KeyCode> historyKeys() {
    static constexpr KeyCode list[] = {keys::altBackspace, keys::altN, keys::altShiftBackspace};
    return list;
}

bool historyKey(KeyCode key) {
    const bool undo = key == historyKeys().front();
    if (!undo && std::find(historyKeys().begin(), historyKeys().end(), key) == historyKeys().end())
        return false;
    WorkState state = currentWorkState();
    if (undo ? undoHistory.undo(state) : undoHistory.redo(state)) {
        putWorkState(state);
    } else {
        refuse();
    }
    return true;
}

void recordAction(const WorkState& before, int paste) {
    // Kept from key to key: its room is used again.
    static WorkState after;
    readWorkState(after);
    undoHistory.record(before, after, paste);
}
