/*
 * Draws a framed box by clearing its inside first and then laying the top edge, the two sides and
 * the bottom edge around it.
 */
#include "screens/window.h"

#include "console/console.h"
#include "model/editor_state.h"

namespace {

// One horizontal edge: a corner, the line, the other corner.
void drawEdge(int row, int left, int right, std::uint8_t leftCorner, std::uint8_t rightCorner,
              std::uint8_t frame) {
    setCursor(row, left);
    putCharAttr(leftCorner, frame);
    setCursor(row, left + 1);
    // Fills just the columns between the corners: left 10 and right 20 give 9 cells, 11 to 19.
    writeRepeated(0xC4, right - left - 1, frame);
    setCursor(row, right);
    putCharAttr(rightCorner, frame);
}

}  // namespace

void drawWindow(int top, int left, int bottom, int right, std::uint8_t frame, std::uint8_t fill) {
    editorState.charColor = fill;
    clearWindow(top + 1, left + 1, bottom - 1, right - 1, fill);
    drawEdge(top, left, right, 0xDA, 0xBF, frame);
    for (int row = top + 1; row < bottom; ++row) {
        setCursor(row, left);
        putCharAttr(0xB3, frame);
        setCursor(row, right);
        putCharAttr(0xB3, frame);
    }
    drawEdge(bottom, left, right, 0xC0, 0xD9, frame);
}
