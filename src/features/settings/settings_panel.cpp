#include "features/settings/settings_panel.h"

#include <cstdio>

#include "console/console.h"
#include "console/hex_digit.h"
#include "console/key_codes.h"
#include "model/editor_state.h"
#include "model/ice_colors.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"
#include "screens/overlay.h"

namespace {

constexpr int charColorRow = 18;
constexpr int blankCharRow = 19;
constexpr int blankColorRow = 20;
constexpr int inputFieldRow = 21;
constexpr int iceColorsRow = 22;  // blank unless iCE colours are on
constexpr int hintRow = 23;
constexpr int labelCol = 4;
constexpr int lineCol = 10;
constexpr int valueCol = 29;  // where every value line shows its value

constexpr char changeHint[] =
    "%0eCHANGE: %0f(%0eF2%0f/%0eF4%0f/%0eF6%0f/%0eF8%0f/%0e<enter> to return%0f) ";

// The 128 attributes without blink, background by column and foreground by row, each
// entry written in the attribute it names; with iCE colours the 128 with bit 7, the
// bright backgrounds.
void drawColorChart() {
    char entry[8];
    const int first = workIceColors() ? 0x80 : 0x00;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            int attribute = first + background * 16 + foreground;
            std::snprintf(entry, sizeof entry, "[ %02x ]", attribute);
            setCursor(foreground + 1, background * 10);
            putText(entry, static_cast<std::uint8_t>(attribute));
        }
    }
}

// Input fields switched off (0) would make an invisible line; it is shown in grey.
std::uint8_t inputFieldLineColor() {
    auto color = static_cast<std::uint8_t>(editorState.inputFieldColor & 0xFF);
    return color == 0 ? 0x07 : color;
}

void drawValueLine(int row, const char* label, const char* line, std::uint8_t attribute) {
    setCursor(row, labelCol);
    writeColorText(label);
    setCursor(row, lineCol);
    putText(line, attribute);
}

// A loaded screen may give the blank any character, 0 and the line feed among them, which
// as text would end the line or break it onto the next row: it is written as a glyph.
void drawBlankCharLine() {
    const std::uint8_t color = editorState.blankColor;
    drawValueLine(blankCharRow, "%0f(%0eF4%0f)  ", "BLANK CHARACTER   [", color);
    putCharAttr(editorState.blankChar, color);
    putText("]", color);
}

// Rows 18 to 23: each value line drawn in the colour it sets. The colour escapes move
// charColor, so it is put back afterwards.
void drawValueLines() {
    const std::uint8_t color = editorState.charColor;
    char line[32];
    std::snprintf(line, sizeof line, "CHARACTER COLOR   [%02x]", color);
    drawValueLine(charColorRow, "%0f(%0eF2%0f)  ", line, color);
    drawBlankCharLine();
    std::snprintf(line, sizeof line, "BLANK COLOR       [%02x]", editorState.blankColor);
    drawValueLine(blankColorRow, "%0f(%0eF6%0f)  ", line, editorState.blankColor);
    std::snprintf(line, sizeof line, "INPUT FIELD COLOR [%02x]",
                  editorState.inputFieldColor & 0xFF);
    drawValueLine(inputFieldRow, "%0f(%0eF8%0f)  ", line, inputFieldLineColor());
    if (workIceColors()) {
        drawValueLine(iceColorsRow, "%0f(%0eI%0f)   ",
                      "ICE COLORS ON: BIT 7 IS A BRIGHT BACKGROUND", 0x07);
    }
    setCursor(hintRow, labelCol);
    writeColorText(changeHint);
    editorState.charColor = color;
}

void drawPanel() {
    clearScreen(0x07);
    drawColorChart();
    drawValueLines();
}

// Up to two hex digits over the value at column 29; returns 1 with the value when
// anything was typed, 0 when the entry ended empty.
int readHexValue(int row, std::uint8_t attribute, int& value) {
    setCursor(row, valueCol);
    putText("  ", attribute);
    setCursor(row, valueCol);
    char text[3] = {};
    lineInput(text, 0, 2, attribute);
    if (text[0] == '\0') return 0;
    value = parseHexByte(text);
    return 1;
}

void readBlankChar() {
    setCursor(blankCharRow, valueCol);
    auto character = static_cast<std::uint8_t>(waitKey() & 0xFF);
    if (character < 0x20 || character > 0x7E) {
        beep(800, 100);
        return;
    }
    putCharAttr(character, editorState.blankColor);
    editorState.blankChar = character;
}

// Handles one key of the panel; returns 0 when the key closes it.
int panelKey(KeyCode key) {
    int value = 0;
    switch (key) {
        case keys::f2:
            if (readHexValue(charColorRow, editorState.charColor, value) != 0) {
                editorState.charColor = static_cast<std::uint8_t>(value);
            }
            return 1;
        case keys::f4:
            readBlankChar();
            return 1;
        case keys::f6:
            if (readHexValue(blankColorRow, editorState.blankColor, value) != 0) {
                editorState.blankColor = static_cast<std::uint8_t>(value);
            }
            return 1;
        case keys::f8:
            if (readHexValue(inputFieldRow, inputFieldLineColor(), value) != 0) {
                editorState.inputFieldColor = static_cast<std::uint16_t>(value);
            }
            return 1;
        case 'I':
        case 'i':
            // iCE colours on or off: the chart shows the other 128 attributes.
            setWorkIceColors(!workIceColors());
            drawPanel();
            return 1;
        case keys::enter:
        case keys::esc:
            return 0;
        default:
            beep(800, 100);
            return 1;
    }
}

}  // namespace

void settingsPanel() {
    const Overlay overlay = openOverlay();
    const Cell oldBlank = blankCell();
    drawPanel();
    while (panelKey(waitKey()) != 0) drawValueLines();
    // Every cell that showed the old blank takes the new one, the row under the status
    // line included.
    if (blankCell() != oldBlank) replaceCell(oldBlank, blankCell());
    closeOverlay(overlay, OverlayColor::keep);
}
