/*
 * Converts between a document's row-major bytes and cells or whole 25-row screens. Cell access
 * goes through one offset calculation, and callers must keep row and column in range. The height
 * is not stored: it follows from the byte count, so a change to the size of bytes changes rows()
 * too.
 */
#include "model/document.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t rowBytes = screenCols * 2;

// Row 2, column 3 starts at 2 * 160 + 3 * 2 = 326.
std::size_t offsetOf(int row, int col) {
    return static_cast<std::size_t>(row) * rowBytes + static_cast<std::size_t>(col) * 2;
}
}  // namespace

Document Document::filled(int rows, Cell cell) {
    Document document;
    document.resize(rows, cell);
    return document;
}

Document Document::fromScreen(const ScreenBytes& screen) {
    Document document;
    document.bytes.assign(screen.begin(), screen.end());
    return document;
}

Cell Document::cellAt(int row, int col) const {
    const std::uint8_t* cell = bytes.data() + offsetOf(row, col);
    return makeCell(cell[0], cell[1]);
}

void Document::setCellAt(int row, int col, Cell cell) {
    std::uint8_t* target = bytes.data() + offsetOf(row, col);
    target[0] = cellChar(cell);
    target[1] = cellAttr(cell);
}

ScreenBytes Document::screenAt(int first, Cell filler) const {
    ScreenBytes screen{};
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            int from = first + row;
            // A negative first works too: with -2, the top two screen rows are filler.
            Cell cell = from >= 0 && from < rows() ? cellAt(from, col) : filler;
            screen[cellOffset(row, col)] = cellChar(cell);
            screen[cellOffset(row, col) + 1] = cellAttr(cell);
        }
    }
    return screen;
}

void Document::putScreenAt(int first, const ScreenBytes& screen) {
    putScreenInto(bytes, first, screen);
}

void putScreenInto(std::vector<std::uint8_t>& bytes, int first, const ScreenBytes& screen) {
    const std::size_t start = static_cast<std::size_t>(first) * rowBytes;
    // Only grows: first 30 needs 4800 + 4000 bytes, so 55 rows; new rows before row 30 are zero
    // bytes, not a filler Cell.
    if (bytes.size() < start + screen.size()) bytes.resize(start + screen.size());
    std::memcpy(bytes.data() + start, screen.data(), screen.size());
}

void Document::resize(int newRows, Cell filler) {
    newRows = std::clamp(newRows, 1, documentMaxRows);
    // Read before bytes changes size, since rows() is computed from it.
    int oldRows = rows();
    bytes.resize(static_cast<std::size_t>(newRows) * rowBytes);
    for (int row = oldRows; row < newRows; ++row) {
        for (int col = 0; col < screenCols; ++col) setCellAt(row, col, filler);
    }
}
