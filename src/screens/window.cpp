#include "screens/window.h"

#include "console/console.h"
#include "model/editor_state.h"

void drawWindow(int top, int left, int bottom, int right, std::uint8_t frame, std::uint8_t fill) {
    editorState.charColor = fill;
    clearWindow(top + 1, left + 1, bottom - 1, right - 1, fill);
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
