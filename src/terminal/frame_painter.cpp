#include "terminal/frame_painter.h"

namespace {

Cell screenCell(const TextScreen& screen, int row, int col) {
    const std::size_t at = static_cast<std::size_t>(row * screenCols + col) * 2;
    return makeCell(screen.memory[at], screen.memory[at + 1]);
}

// A move within the row costs at least four bytes (CSI n G); a gap this short is
// cheaper written again when its cells are one byte each.
constexpr int longestRewrittenGap = 3;

}  // namespace

void FramePainter::invalidate() {
    shownKnown = false;
    termRow = termCol = pen = cursorVisible = unknown;
}

void FramePainter::put(int row, int col, Cell cell, CellSink& sink) {
    if (pen != cellAttr(cell)) {
        sink.setAttribute(cellAttr(cell));
        pen = cellAttr(cell);
    }
    sink.putGlyph(cellChar(cell));
    shown[static_cast<std::size_t>(row * screenCols + col)] = cell;
    termRow = row;
    // After column 79 the terminal holds the cursor in its pending-wrap state.
    termCol = col + 1 < screenCols ? col + 1 : unknown;
    if (termCol == unknown) termRow = unknown;
}

void FramePainter::reach(int row, int col, const TextScreen& screen, CellSink& sink) {
    if (termRow == row && termCol == col) return;
    if (termRow == row && termCol != unknown && termCol < col &&
        col - termCol <= longestRewrittenGap) {
        bool rewritable = true;
        for (int c = termCol; c < col; ++c) {
            Cell cell = screenCell(screen, row, c);
            if (cellAttr(cell) != pen || cellChar(cell) < 0x20 || cellChar(cell) > 0x7E)
                rewritable = false;
        }
        if (rewritable) {
            for (int c = termCol; c < col; ++c) put(row, c, screenCell(screen, row, c), sink);
            return;
        }
    }
    if (termRow == row && termCol != unknown) {
        sink.moveToColumn(row, col);
    } else {
        sink.moveTo(row, col);
    }
    termRow = row;
    termCol = col;
}

void FramePainter::paint(const TextScreen& screen, CellSink& sink) {
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            Cell cell = screenCell(screen, row, col);
            if (shownKnown && shown[static_cast<std::size_t>(row * screenCols + col)] == cell)
                continue;
            reach(row, col, screen, sink);
            put(row, col, cell, sink);
        }
    }
    shownKnown = true;
    if (screen.cursorVisible) reach(screen.row, screen.col, screen, sink);
    if (cursorVisible != static_cast<int>(screen.cursorVisible)) {
        sink.setCursorVisible(screen.cursorVisible);
        cursorVisible = screen.cursorVisible;
    }
}
