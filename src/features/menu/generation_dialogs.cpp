/*
 * Asks the user for a target's options in a framed window and reads the answers there. Each set of
 * questions draws the window afresh, writes its lines at fixed rows and columns, then waits for
 * keys. showBasicLinesUsed draws no window of its own, so it must follow askBasicLineNumbers while
 * that window is still on view.
 */
#include "features/menu/generation_dialogs.h"

#include <string>

#include "console/console.h"
#include "features/codegen/source_targets.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"
#include "screens/window.h"

namespace {

constexpr std::uint8_t textColor = 0x0F;
constexpr std::uint8_t selectColor = 0x0E;

void drawOptionsWindow() {
    drawWindow(13, 35, 20, 75, 0x0A, textColor);
}

void putTextAt(int row, int col, const char* text, std::uint8_t attribute) {
    setCursor(row, col);
    putText(text, attribute);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Keys without an ASCII code are passed over.
char waitCharacter() {
    for (;;) {
        KeyCode key = waitKey();
        if ((key & 0xFF) != 0) return static_cast<char>(key & 0xFF);
    }
}

// Asks at (row, 62), where the default stands; returns the typed number or the default.
int askStartLine(int row, int fallback) {
    setCursor(row, 62);
    // The other four bytes start as zero, so one digit is already an ended string; four digits and
    // the NUL just fit.
    char buffer[5] = {waitCharacter()};
    if (!isDigit(buffer[0])) return fallback;
    clearSpan(row, 62, 4, textColor);
    lineInput(buffer, 1, 4, textColor);
    int value = 0;
    for (int i = 0; isDigit(buffer[i]); ++i) value = value * 10 + (buffer[i] - '0');
    return value == 0 ? fallback : value;
}

}  // namespace

BasicStartLines askBasicLineNumbers() {
    drawOptionsWindow();
    putTextAt(15, 37, "BASIC Line #", textColor);
    putTextAt(16, 37, "  Input Subroutine Start 8000", textColor);
    putTextAt(17, 37, "  Print Subroutine Start 9000", textColor);
    const int inputLine = askStartLine(16, 8000);
    return {inputLine, askStartLine(17, 9000)};
}

void showBasicLinesUsed(int inputLine, int printLine) {
    const std::string text = "  Lines used: " + std::to_string(inputLine) + ", " +
                             std::to_string(printLine) + " (a key)";
    putTextAt(19, 37, text.c_str(), selectColor);
    waitKey();
}

int askDbaseDialect() {
    drawOptionsWindow();
    // Rows 15 to 17 are for the dialects, one each; the prompt below stands on row 18.
    int row = 15;
    for (const DbaseDialect& dialect : dbaseDialects()) {
        const std::string text = std::string(1, dialect.key) + ".  " + dialect.label;
        putTextAt(row++, 37, text.c_str(), textColor);
    }
    putTextAt(18, 37, "    select", selectColor);
    setCursor(18, 37);
    const KeyCode key = waitKey();
    const int ascii = key & 0xFF;
    // Only a printable key is echoed, but the caller gets any key and decides whether it names a
    // dialect.
    if (ascii >= 0x20 && ascii <= 0x7E) putCharAttr(static_cast<std::uint8_t>(ascii), selectColor);
    return key;
}
