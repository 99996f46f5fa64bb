#include "terminal/frame_painter.h"

namespace {

Cell screenCell(const TextScreen& screen, int row, int col) {
    const std::size_t at = cellOffset(row, col);
    return makeCell(screen.memory[at], screen.memory[at + 1]);
}

// A move along the row costs at least three bytes (CSI C), four for more than one
// column; a gap this short is as cheap or cheaper written again when its cells are
// one byte each.
constexpr int longestRewrittenGap = 3;

}  // namespace

void FramePainter::invalidate() {
    shownKnown = false;
    shownCursorRow = shownCursorCol = unknown;
    termRow = termCol = pen = cursorVisible = unknown;
}

void FramePainter::put(int row, int col, Cell cell, CellSink& sink) {
    if (pen != cellAttr(cell)) {
        sink.setAttribute(cellAttr(cell));
        pen = cellAttr(cell);
    }
    sink.putGlyph(cellChar(cell));
    const std::size_t at = cellOffset(row, col);
    shown[at] = cellChar(cell);
    shown[at + 1] = cellAttr(cell);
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
        sink.moveAlongRow(row, termCol, col);
    } else {
        sink.moveTo(row, col);
    }
    termRow = row;
    termCol = col;
}

void FramePainter::paintChanged(const TextScreen& screen, CellSink& sink, int onlyPen) {
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const std::size_t at = cellOffset(row, col);
            if (shownKnown && shown[at] == screen.memory[at] &&
                shown[at + 1] == screen.memory[at + 1])
                continue;
            Cell cell = screenCell(screen, row, col);
            if (onlyPen >= 0 && cellAttr(cell) != onlyPen) continue;
            reach(row, col, screen, sink);
            put(row, col, cell, sink);
        }
    }
}

void FramePainter::paint(const TextScreen& screen, CellSink& sink) {
    // Most calls come from an idle editor: nothing to send.
    const bool cursorShown =
        screen.cursorVisible
            ? shownCursorRow == screen.row && shownCursorCol == screen.col && cursorVisible == 1
            : cursorVisible == 0;
    if (shownKnown && cursorShown && shown == screen.memory) return;
    if (shownKnown && pen != unknown) paintChanged(screen, sink, pen);
    paintChanged(screen, sink, unknown);
    shownKnown = true;
    if (screen.cursorVisible) {
        reach(screen.row, screen.col, screen, sink);
        shownCursorRow = screen.row;
        shownCursorCol = screen.col;
    }
    if (cursorVisible != static_cast<int>(screen.cursorVisible)) {
        sink.setCursorVisible(screen.cursorVisible);
        cursorVisible = screen.cursorVisible;
    }
}
