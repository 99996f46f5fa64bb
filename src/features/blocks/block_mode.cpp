#include "features/blocks/block_mode.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/key_codes.h"
#include "features/blocks/block_clear.h"
#include "features/blocks/block_float.h"
#include "features/blocks/block_mark.h"
#include "features/blocks/block_runs.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "model/work_view.h"
#include "screens/status_line.h"

namespace {

constexpr char clearBlockQuestion[] =
    " Hit the DEL key  TO CONFIRM \"CLEAR MARKED AREA\" (any other key will cancel) ";
constexpr std::uint8_t blockWordColor = 0x8F;

// "MARK", "COPY" or "MOVE" and the two arrows over the status line's mode field.
void showBlockWord(const char* word) {
    writeModeField((std::string(word) + "\x1D\x12").c_str(), blockWordColor);
}

// The marking under way. A block recalled by F5 is shown, painted, cleared and carried
// only on the editable rows; until it is stretched, it is remembered again as stored.
struct Marking {
    BlockMark mark{};
    bool asStored = false;  // the mark is a recalled block, clamped and not stretched since
    BlockMark stored{};     // that block, and its cursor, as they were remembered
    CursorPos storedCursor = 0;
};

bool sameMark(const BlockMark& a, const BlockMark& b) {
    return a.anchorRow == b.anchorRow && a.anchorCol == b.anchorCol && a.cornerRow == b.cornerRow &&
           a.cornerCol == b.cornerCol;
}

void rememberBlock(const Marking& marking) {
    lastBlock = marking.asStored ? marking.stored : marking.mark;
    lastBlockCursor = marking.asStored ? marking.storedCursor : getCursor();
}

// Up or Down: the row beyond the cursor joins the block, or the cursor's row leaves it.
void stretchRows(BlockMark& mark, int step) {
    const int row = cursorRow();
    if (step < 0 ? row <= editorState.topRow : row >= editorState.bottomRow) return;
    const BlockBounds b = blockBounds(mark);
    const int corner = row + step;
    const bool joins = step < 0 ? corner < mark.anchorRow : corner > mark.anchorRow;
    invertRun(joins ? corner : row, b.left, b.right);
    mark.cornerRow = static_cast<std::int16_t>(corner);
    moveCursor(step, 0);
    updateStatusCursor();
}

// Left or Right: the column beyond the cursor joins the block, or the cursor's column
// leaves it.
void stretchCols(BlockMark& mark, int step) {
    const int col = cursorCol();
    if (step < 0 ? col <= 0 : col >= screenCols - 1) return;
    const BlockBounds b = blockBounds(mark);
    const int corner = col + step;
    const bool joins = step < 0 ? corner < mark.anchorCol : corner > mark.anchorCol;
    const int changed = joins ? corner : col;
    for (int r = b.top; r <= b.bottom; ++r) invertRun(r, changed, changed);
    mark.cornerCol = static_cast<std::int16_t>(corner);
    moveCursor(0, step);
    updateStatusCursor();
}

// A block remembered under another placement of the status line may reach onto the row
// the line now covers; only its part on the editable rows is recalled, so the status
// line never becomes part of a block.
void keepOnEditableRows(BlockMark& mark) {
    auto clampRow = [](int row) {
        return static_cast<std::int16_t>(
            std::clamp(row, editorState.topRow, editorState.bottomRow));
    };
    mark.anchorRow = clampRow(mark.anchorRow);
    mark.cornerRow = clampRow(mark.cornerRow);
    setCursor(clampRow(cursorRow()), cursorCol());
}

// F5: the marked block and the remembered one change places, with their cursors.
void exchangeWithLastBlock(Marking& marking) {
    invertBlock(blockBounds(marking.mark));
    const BlockMark recalled = lastBlock;
    const CursorPos recalledCursor = lastBlockCursor;
    rememberBlock(marking);
    marking = {recalled, true, recalled, recalledCursor};
    setCursorPos(recalledCursor);
    keepOnEditableRows(marking.mark);
    invertBlock(blockBounds(marking.mark));
    updateStatusCursor();
}

// F9: asks on the status row; returns 1 when the block was cleared.
int confirmClearBlock(const Marking& marking) {
    const BlockMark& mark = marking.mark;
    const bool confirmed = confirmWithDel(clearBlockQuestion);
    if (confirmed) {
        const BlockBounds b = blockBounds(mark);
        clearRect(b.top, b.left, b.bottom, b.right);
    }
    redrawStatusLine();
    if (!confirmed) return 0;
    rememberBlock(marking);
    return 1;
}

// F7 and F8: the block floats until dropped.
void carryBlock(const BlockMark& mark, bool move) {
    showBlockWord(move ? "MOVE" : "COPY");
    if (move) {
        const BlockBounds b = blockBounds(mark);
        blankRect(b.top, b.left, b.bottom, b.right);
    }
    floatBlock(mark, lastBlock, lastBlockCursor);
}

void paintBlock(const Marking& marking) {
    const BlockBounds b = blockBounds(marking.mark);
    for (int row = b.top; row <= b.bottom; ++row) paintRun(row, b.left, b.right);
    rememberBlock(marking);
}

// A cursor key stretches the block; once it has changed, it is no longer as stored.
void stretch(Marking& marking, int rowStep, int colStep) {
    const BlockMark before = marking.mark;
    if (rowStep != 0) stretchRows(marking.mark, rowStep);
    if (colStep != 0) stretchCols(marking.mark, colStep);
    if (!sameMark(before, marking.mark)) marking.asStored = false;
}

// The pointer's cell, kept on the editable rows: the block stretches one row or column
// at a time, as by the cursor keys, until its moving corner is there.
void stretchTo(Marking& marking, int row, int col) {
    row = std::clamp(row, editorState.topRow, editorState.bottomRow);
    col = std::clamp(col, 0, screenCols - 1);
    for (int steps = row - cursorRow(); steps != 0; steps += steps < 0 ? 1 : -1) {
        stretch(marking, steps < 0 ? -1 : 1, 0);
    }
    for (int steps = col - cursorCol(); steps != 0; steps += steps < 0 ? 1 : -1) {
        stretch(marking, 0, steps < 0 ? -1 : 1);
    }
}

// Acts on one key while marking; returns 1 when marking has ended.
int markingKey(Marking& marking, KeyCode key) {
    switch (key) {
        case keys::mouse:
            if (lastMouse().leftDrag()) stretchTo(marking, lastMouse().row, lastMouse().col);
            return 0;
        case keys::up:
            stretch(marking, -1, 0);
            return 0;
        case keys::down:
            stretch(marking, 1, 0);
            return 0;
        case keys::left:
            stretch(marking, 0, -1);
            return 0;
        case keys::right:
            stretch(marking, 0, 1);
            return 0;
        case keys::f3:
            paintBlock(marking);
            return 1;
        case keys::f5:
            exchangeWithLastBlock(marking);
            return 0;
        case keys::f6:
            invertBlock(blockBounds(marking.mark));
            rememberBlock(marking);
            return 1;
        case keys::f7:
        case keys::f8:
            carryBlock(marking.mark, key == keys::f8);
            return 1;
        case keys::f9:
            return confirmClearBlock(marking);
        default:
            return 0;
    }
}

// Marking from the cursor, the block first stretched to (toRow, toCol).
void markFromCursor(int toRow, int toCol) {
    showBlockWord("MARK");
    // Taken before any cell is shown marked: the copy holds the cells as they are.
    saveWorkScreen();
    workWhereabouts.view = WorkView::copy;
    const auto row = static_cast<std::int16_t>(cursorRow());
    const auto col = static_cast<std::int16_t>(cursorCol());
    Marking marking{{row, col, row, col}};
    invertRun(row, col, col);
    stretchTo(marking, toRow, toCol);
    while (markingKey(marking, waitKeyOrMouse()) == 0) {
    }
    workWhereabouts.view = WorkView::display;
}

}  // namespace

void blockMode() {
    markFromCursor(cursorRow(), cursorCol());
}

void dragBlockMode(int pressRow, int pressCol, int toRow, int toCol) {
    setCursor(pressRow, pressCol);
    updateStatusCursor();
    markFromCursor(toRow, toCol);
}
