#include "app/undo_steps.h"

#include <algorithm>
#include <cassert>
#include <utility>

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

UndoReading& reading = runningProgram.undoReading;

// As every overlay does on closing: the copy goes back to the display whole, so the row
// under the status line is put back too, and then the status line is drawn over it.
// The view goes to where the step was made, so the change undone is in sight.
void putWorkState(const WorkState& state) {
    canvas.document.bytes = state.cells;
    markRowsChanged(RowSpan::all());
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

// Everything of a state but its cells.
void readSides(WorkState& state) {
    state.viewTop = canvas.viewTop;
    state.blank = blankCell();
    state.inputFieldColor = editorState.inputFieldColor;
    state.cursor = getCursor();
    readWorkOrigin(state.origin);
}

// The rows in which state, read earlier, can differ from the work as seen now: those
// written into the document since they were last asked for, and the rows on view, now
// and when state was read (the view may have moved).
RowSpan rowsToRead(const WorkState& state) {
    RowSpan rows = takeChangedRows();
    rows.add(RowSpan::viewFrom(canvas.viewTop));
    rows.add(RowSpan::viewFrom(state.viewTop));
    return rows;
}

// Brings state, read earlier, up to the work as seen now by reading only rows. A debug
// build reads the whole work too, so every test checks that no change went unmarked.
void readRows(WorkState& state, RowSpan rows) {
    readWorkRowsAsSeen(state.cells, rows);
    readSides(state);
#ifndef NDEBUG
    std::vector<std::uint8_t> whole;
    readWorkCellsAsSeen(whole);
    assert(whole == state.cells && "a change of the document's rows went unmarked");
#endif
}

}  // namespace

WorkState currentWorkState() {
    WorkState state;
    readWorkCellsAsSeen(state.cells);
    readSides(state);
    return state;
}

void noteWorkBefore() {
    const RowSpan rows = rowsToRead(reading.before);
    readRows(reading.before, rows);
    reading.unsettled.add(rows);
}

void recordAction(int paste) {
    // The rows the action can have changed, from before as it was read.
    const RowSpan changed = rowsToRead(reading.before);
    RowSpan rows = changed;
    rows.add(reading.unsettled);
    readRows(reading.after, rows);
    undoHistory.record(reading.before, reading.after, paste, changed);
    // after is the work as it stands, the next action's before; the old before differs
    // from it only in the rows the action changed, which the next after reads again.
    std::swap(reading.before, reading.after);
    reading.unsettled = changed;
}

std::span<const KeyCode> historyKeys() {
    static constexpr KeyCode list[] = {keys::altBackspace, keys::altN, keys::altShiftBackspace};
    return list;
}

namespace {

// Out of line: the copy of the work it reads would otherwise take room in the stack frame
// every key passes through.
[[gnu::noinline]] void stepThroughHistory(bool undo) {
    WorkState state = currentWorkState();
    if (undo ? undoHistory.undo(state) : undoHistory.redo(state)) {
        putWorkState(state);
    } else {
        refuse();
    }
}

}  // namespace

bool historyKey(KeyCode key) {
    const bool undo = key == historyKeys().front();
    if (!undo && std::find(historyKeys().begin(), historyKeys().end(), key) == historyKeys().end())
        return false;
    stepThroughHistory(undo);
    return true;
}
