#include "features/blocks/block_float.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "features/blocks/block_runs.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "model/work_view.h"
#include "screens/status_line.h"

namespace {

std::size_t runBytes(int cells) {
    return static_cast<std::size_t>(cells) * 2;
}

// Moves cells along the display memory; source and target may overlap.
void moveRun(int fromRow, int fromCol, int toRow, int toCol, int cells) {
    std::uint8_t* display = displayMemoryBytes();
    std::memmove(display + cellOffset(toRow, toCol), display + cellOffset(fromRow, fromCol),
                 runBytes(cells));
}

// Puts cells back on the display from the work screen copy.
void uncoverRun(int row, int col, int cells) {
    std::memcpy(displayMemoryBytes() + cellOffset(row, col),
                workScreenCopy.data() + cellOffset(row, col), runBytes(cells));
}

int width(const BlockBounds& b) {
    return b.right - b.left + 1;
}

// At the first or last editable row the view scrolls under the block, which stays on
// its display rows: it goes on a row through the document. The cells it uncovers come
// into the copy from the document.
void scrollUnder(const BlockBounds& b, int step) {
    std::vector<std::uint8_t> carried;
    for (int row = b.top; row <= b.bottom; ++row) {
        const std::uint8_t* run = displayMemoryBytes() + cellOffset(row, b.left);
        carried.insert(carried.end(), run, run + runBytes(width(b)));
    }
    if (!scrollView(step)) return;
    const std::uint8_t* from = carried.data();
    for (int row = b.top; row <= b.bottom; ++row, from += runBytes(width(b))) {
        std::memcpy(displayMemoryBytes() + cellOffset(row, b.left), from, runBytes(width(b)));
    }
    updateStatusCursor();
}

// Each step moves the rows in the order that never reads a row already overwritten.
void floatUp(BlockBounds& b) {
    if (b.top <= editorState.topRow) {
        scrollUnder(b, -1);
        return;
    }
    for (int row = b.top; row <= b.bottom; ++row) moveRun(row, b.left, row - 1, b.left, width(b));
    uncoverRun(b.bottom, b.left, width(b));
    --b.top;
    --b.bottom;
    moveCursor(-1, 0);
    updateStatusCursor();
}

void floatDown(BlockBounds& b) {
    if (b.bottom >= editorState.bottomRow) {
        scrollUnder(b, 1);
        return;
    }
    for (int row = b.bottom; row >= b.top; --row) moveRun(row, b.left, row + 1, b.left, width(b));
    uncoverRun(b.top, b.left, width(b));
    ++b.top;
    ++b.bottom;
    moveCursor(1, 0);
    updateStatusCursor();
}

void floatRight(BlockBounds& b) {
    if (b.right >= screenCols - 1) return;
    for (int row = b.top; row <= b.bottom; ++row) {
        moveRun(row, b.left, row, b.left + 1, width(b));
        uncoverRun(row, b.left, 1);
    }
    ++b.left;
    ++b.right;
    moveCursor(0, 1);
    updateStatusCursor();
}

void floatLeft(BlockBounds& b) {
    if (b.left <= 0) return;
    for (int row = b.top; row <= b.bottom; ++row) {
        moveRun(row, b.left, row, b.left - 1, width(b));
        uncoverRun(row, b.right, 1);
    }
    --b.left;
    --b.right;
    moveCursor(0, -1);
    updateStatusCursor();
}

// The block stays where it is, unmarked; the remembered block takes its place with the
// anchor and the moving corner on the sides they had when it was marked.
void drop(const BlockMark& mark, const BlockBounds& b, BlockMark& last, CursorPos& lastCursor) {
    invertBlock(b);
    const bool rowsFlipped = mark.anchorRow > mark.cornerRow;
    const bool colsFlipped = mark.anchorCol > mark.cornerCol;
    last.anchorRow = static_cast<std::int16_t>(rowsFlipped ? b.bottom : b.top);
    last.cornerRow = static_cast<std::int16_t>(rowsFlipped ? b.top : b.bottom);
    last.anchorCol = static_cast<std::int16_t>(colsFlipped ? b.right : b.left);
    last.cornerCol = static_cast<std::int16_t>(colsFlipped ? b.left : b.right);
    lastCursor = getCursor();
}

// Where the block is held by the mouse: the pointer's offset from its top-left cell,
// kept while the left button is down so the block follows the pointer as it was
// grabbed.
struct Grab {
    bool held = false;
    int rowOffset = 0;
    int colOffset = 0;
};

// The block follows the pointer one step at a time, as by the cursor keys, as far as
// the edges of the editable rows let it.
void carryTo(BlockBounds& b, int top, int left) {
    const int lowestTop = std::max(editorState.topRow, editorState.bottomRow - (b.bottom - b.top));
    top = std::clamp(top, editorState.topRow, lowestTop);
    left = std::clamp(left, 0, screenCols - width(b));
    while (b.top > top) floatUp(b);
    while (b.top < top) floatDown(b);
    while (b.left > left) floatLeft(b);
    while (b.left < left) floatRight(b);
}

// A press grabs the block where the pointer is; a drag carries it; a release lets go
// and leaves it floating. A drag without a press seen here (the button went down
// before the block floated) grabs it at the drag's cell.
void mouseCarry(BlockBounds& b, Grab& grab, const MouseEvent& event) {
    if (event.leftPress() || (event.leftDrag() && !grab.held)) {
        grab = {true, event.row - b.top, event.col - b.left};
    } else if (event.leftDrag()) {
        carryTo(b, event.row - grab.rowOffset, event.col - grab.colOffset);
    } else if (event.action == MouseEvent::Action::release) {
        grab.held = false;
    }
}

}  // namespace

void floatBlock(const BlockMark& mark, BlockMark& last, CursorPos& lastCursor) {
    // Kept where a rescue finds it: the floating block is the marked part of the display.
    BlockBounds& b = workWhereabouts.floatingBlock;
    b = blockBounds(mark);
    workWhereabouts.view = WorkView::floating;
    Grab grab;
    // The arrows carry the block one cell.
    constexpr struct {
        KeyCode key;
        void (*carry)(BlockBounds&);
    } arrows[] = {{keys::up, floatUp},
                  {keys::down, floatDown},
                  {keys::right, floatRight},
                  {keys::left, floatLeft}};
    for (;;) {
        const KeyCode key = waitKeyOrMouse();
        for (const auto& arrow : arrows) {
            if (arrow.key == key) arrow.carry(b);
        }
        switch (key) {
            case keys::mouse:
                mouseCarry(b, grab, lastMouse());
                break;
            case keys::f6:
            case keys::f7:
            case keys::f8:
            case keys::enter:
                drop(mark, b, last, lastCursor);
                return;
            default:
                break;
        }
    }
}
