#include "model/work_screen.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/running_program.h"

ScreenBytes& workScreenCopy = runningProgram.workScreenCopy;

namespace {
constexpr int rowBytes = screenCols * 2;
}

Cell copyCellAt(int row, int col) {
    const std::uint8_t* cell = workScreenCopy.data() + cellOffset(row, col);
    return makeCell(cell[0], cell[1]);
}

void setCopyCellAt(int row, int col, Cell cell) {
    std::uint8_t* target = workScreenCopy.data() + cellOffset(row, col);
    target[0] = cellChar(cell);
    target[1] = cellAttr(cell);
}

// The PC paces these copies by the vertical retrace; a host's screen needs no pacing,
// so each is one plain copy of the rows it covers.
void saveWorkScreen() {
    int first = editorState.statusRow == 0 ? 1 : 0;
    int last = editorState.statusRow == 24 ? 23 : 24;
    std::memcpy(workScreenCopy.data() + first * rowBytes, displayMemoryBytes() + first * rowBytes,
                static_cast<std::size_t>((last - first + 1) * rowBytes));
}

void restoreWorkScreen() {
    std::memcpy(displayMemoryBytes(), workScreenCopy.data(), workScreenCopy.size());
}

void fillWorkScreen(Cell cell) {
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) setCopyCellAt(row, col, cell);
    }
    // The rows off view are cleared too; the document keeps its height.
    Document& document = canvas.document;
    markRowsChanged(RowSpan::all());
    document.resize(std::max(document.rows(), screenRows), cell);
    for (int row = 0; row < document.rows(); ++row) {
        for (int col = 0; col < screenCols; ++col) document.setCellAt(row, col, cell);
    }
    restoreWorkScreen();
}

void replaceCell(Cell oldCell, Cell newCell) {
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (copyCellAt(row, col) == oldCell) setCopyCellAt(row, col, newCell);
        }
    }
    // The document's rows on view are taken from the copy when next needed; the rest
    // change here.
    Document& document = canvas.document;
    markRowsChanged(RowSpan::all());
    for (int row = 0; row < document.rows(); ++row) {
        if (row >= canvas.viewTop && row < canvas.viewTop + screenRows) continue;
        for (int col = 0; col < screenCols; ++col) {
            if (document.cellAt(row, col) == oldCell) document.setCellAt(row, col, newCell);
        }
    }
}

bool isBlankScreen(const ScreenBytes& screen) {
    const Cell blank = blankCell();
    for (std::size_t i = 0; i < screen.size(); i += 2) {
        if (makeCell(screen[i], screen[i + 1]) != blank) return false;
    }
    return true;
}
