/*
 * Keeps workScreenCopy, a second work screen in the display's cell layout, and moves cells between
 * the two. Changes to single cells reach the copy alone until restoreWorkScreen puts the whole
 * copy on the display. A wait that a key can cut short and the drawing of framed windows are here
 * too.
 */
#include "editor/work_screen.h"

#include <cstring>

#include "console/console.h"
#include "editor/editor_state.h"

std::array<std::uint8_t, screenBytes> workScreenCopy{};

namespace {
constexpr int rowBytes = screenCols * 2;
}

// A cell is two bytes, character then attribute: with 80 columns, row 1, column 2 starts at (80 +
// 2) * 2 = 164.
Cell copyCellAt(int row, int col) {
    const std::uint8_t* cell = workScreenCopy.data() + (row * screenCols + col) * 2;
    return makeCell(cell[0], cell[1]);
}

void setCopyCellAt(int row, int col, Cell cell) {
    std::uint8_t* target = workScreenCopy.data() + (row * screenCols + col) * 2;
    target[0] = cellChar(cell);
    target[1] = cellAttr(cell);
}

// The PC paces these copies by the vertical retrace; a host's screen needs no pacing,
// so each is one plain copy of the rows it covers.
void saveWorkScreen() {
    // The status row is left out, as the display holds the status line there and not the work:
    // with it on row 24, rows 0 to 23 are copied; with none (-1), rows 0 to 24.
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
    restoreWorkScreen();
}

// Character and attribute must both match. The display does not change until the copy is restored
// to it.
void replaceCell(Cell oldCell, Cell newCell) {
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (copyCellAt(row, col) == oldCell) setCopyCellAt(row, col, newCell);
        }
    }
}

namespace {
int secondsOfDay() {
    TimeOfDay now = timeOfDay();
    return now.hours * 3600 + now.minutes * 60 + now.seconds;
}
}  // namespace

void waitSeconds(int seconds) {
    constexpr int day = 24 * 3600;
    int start = secondsOfDay();
    // Woken when the seconds field reaches start + seconds, not polled until then.
    const int end = (start + seconds) % day;
    const TimeOfDay deadline{end / 3600, end / 60 % 60, end % 60, 0};
    wakeAt(deadline);
    for (;;) {
        // Adding a day keeps the difference right across midnight: from 86398 to 3 is -86395,
        // which becomes 5.
        int elapsed = ((secondsOfDay() - start) % day + day) % day;
        if (elapsed >= seconds || pollKey() != 0) break;
    }
    // A key may have ended the loop before the deadline.
    cancelWake(deadline);
}

// The frame stands on the bounds themselves and the fill inside them: rows 5 to 9 leave three
// inner rows.
void drawWindow(int top, int left, int bottom, int right, std::uint8_t frame, std::uint8_t fill) {
    editorState.charColor = fill;
    clearWindow(top + 1, left + 1, bottom - 1, right - 1);
    setCursor(top, left);
    putCharAttr(0xDA, frame);
    setCursor(top, left + 1);
    writeRepeated(0xC4, right - left - 1, frame);
    setCursor(top, right);
    putCharAttr(0xBF, frame);
    for (int row = top + 1; row < bottom; ++row) {
        setCursor(row, left);
        putCharAttr(0xB3, frame);
        setCursor(row, right);
        putCharAttr(0xB3, frame);
    }
    setCursor(bottom, left);
    putCharAttr(0xC0, frame);
    setCursor(bottom, left + 1);
    writeRepeated(0xC4, right - left - 1, frame);
    setCursor(bottom, right);
    putCharAttr(0xD9, frame);
}
