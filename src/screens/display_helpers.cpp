#include "screens/display_helpers.h"

#include <cstring>

#include "console/console.h"
#include "console/hex_digit.h"
#include "console/key_codes.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

void writeColorText(const char* text) {
    while (*text != '\0') {
        if (*text == '%') {
            ++text;
            int high = hexDigitValue(*text);
            if (high >= 0) {
                editorState.charColor = static_cast<std::uint8_t>(high);
                int low = hexDigitValue(*++text);
                if (low >= 0) {
                    editorState.charColor = static_cast<std::uint8_t>(high * 16 + low);
                    ++text;
                }
            }
            // The character after an escape is always plain text, even another '%'.
            if (*text == '\0') return;
        }
        if (*text == 0x0A) {
            teletype(0x0D);
            teletype(0x0A);
        } else {
            putCharAttr(static_cast<std::uint8_t>(*text), editorState.charColor);
        }
        ++text;
    }
}

namespace {

constexpr int rowBytes = screenCols * 2;

}  // namespace

namespace {

// The message and its pause; returns the key that ended the pause, 0 if none did.
KeyCode statusRowMessage(const char* name, const char* prefix) {
    // A failure is always seen: with the status line hidden the message borrows the
    // bottom row. Whatever the row held (the status line, a menu's row, the work itself
    // before editing begins) is put back as it was when the message ends.
    const int row = editorState.statusRow == -1 ? screenRows - 1 : editorState.statusRow;
    std::uint8_t covered[rowBytes];
    std::memcpy(covered, displayMemoryBytes() + row * rowBytes, rowBytes);
    CursorPos pos = getCursor();
    setCursor(row, 0);
    putText(prefix, 0x0C);
    putCharAttr(' ', 0x0E);
    putCharAttr('"', 0x0E);
    // A long name would run onto the next row or scroll the screen: show its tail.
    const std::size_t room = 79 - std::strlen(prefix) - 3;
    const std::size_t length = std::strlen(name);
    if (length > room) {
        putText("...", 0x0E);
        name += length - (room - 3);
    }
    // Every byte of the name is a glyph: one from the command line may hold a line feed.
    for (; *name != '\0'; ++name) putCharAttr(static_cast<std::uint8_t>(*name), 0x0E);
    putCharAttr('"', 0x0E);
    beep(800, 100);
    const KeyCode key = waitSecondsForKey(2);
    std::memcpy(displayMemoryBytes() + row * rowBytes, covered, rowBytes);
    setCursorPos(pos);
    return key;
}

}  // namespace

void showStatusMessage(const char* name, const char* prefix) {
    statusRowMessage(name, prefix);
}

void showStatusNotice(const char* name, const char* prefix) {
    keepKey(statusRowMessage(name, prefix));
}

void reportWriteError() {
    showStatusMessage(editorState.fileName, "WRITE ERROR TO ");
}

int lineInput(char* buffer, int count, int max, std::uint8_t attribute) {
    if (count != 0) {
        buffer[count] = '\0';
        putText(buffer, attribute);
    }
    for (;;) {
        KeyCode key = waitKey();
        if (key == keys::backspace) {
            if (count > 0) {
                dosPutChar(0x08);
                putCharAttr(' ', attribute);
                dosPutChar(0x08);
                --count;
            }
        } else if (key == keys::enter || key == keys::esc) {
            buffer[count] = '\0';
            return key;
        } else if (count < max && (key & 0xFF) >= 0x20 && (key & 0xFF) <= 0x7E) {
            buffer[count++] = static_cast<char>(key & 0xFF);
            putCharAttr(static_cast<std::uint8_t>(key & 0xFF), attribute);
        } else {
            beep(800, 50);
        }
    }
}
