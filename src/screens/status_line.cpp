#include "screens/status_line.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/path_parts.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

namespace {

constexpr std::uint8_t fieldColor = 0x0F;

// Where the field that follows label in the fixed text begins.
// Index by index: under the sanitizers GCC cannot evaluate string_view::find at
// compile time.
constexpr int fieldAfter(std::string_view label) {
    const int size = static_cast<int>(sizeof statusTemplate) - 1;
    const int length = static_cast<int>(label.size());
    for (int at = 0; at + length <= size; ++at) {
        int same = 0;
        while (same < length &&
               statusTemplate[at + same] == label[static_cast<std::size_t>(same)]) {
            ++same;
        }
        if (same == length) return at + length;
    }
    return -1;
}
static_assert(fieldAfter("rc[") == 44 && fieldAfter("lin[") == 77);

constexpr int fileColumn = fieldAfter("file[");
constexpr int modeColumn = fieldAfter("]  [");
constexpr int cursorColumn = fieldAfter("rc[");
constexpr int charColumn = fieldAfter("chr[");
constexpr int blankColumn = fieldAfter("spc[");
constexpr int directionColumn = fieldAfter("inc[");
constexpr int styleColumn = fieldAfter("lin[");

bool statusShown() {
    return editorState.statusRow != -1;
}

// The rows of a document taller than this need more than two digits.
constexpr int narrowRowsMax = 100;

// Writes the rc and chr fields for the cursor position (its row in the document) and the
// character under it. In a document of more than 100 rows the field takes the spaces on
// either side for a row of four digits: "rc[1234,56]" from column 40.
// "row,column", each number right-aligned in its width (printf's "%*d,%*d"), as the
// fields are written on every key: by hand, without the cost of a format.
void putPosition(char* text, int row, int rowWidth, int col) {
    char digits[24];
    int length = 0;
    auto number = [&](int value, int width) {
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int pad = count; pad < width; ++pad) text[length++] = ' ';
        while (count > 0) text[length++] = digits[--count];
    };
    number(row, rowWidth);
    text[length++] = ',';
    number(col, 2);
    text[length] = '\0';
}

void writeCursorFields(CursorPos pos, Cell under) {
    char text[24];
    const int row = documentRow(pos >> 8);
    if (documentRows() > narrowRowsMax) {
        setCursor(editorState.statusRow, cursorColumn - 4);
        putText("rc[", editorState.charColor);
        putPosition(text, row, 4, pos & 0xFF);
        putText(text, fieldColor);
        putText("]", editorState.charColor);
    } else {
        putPosition(text, row, 2, pos & 0xFF);
        setCursor(editorState.statusRow, cursorColumn);
        putText(text, fieldColor);
    }
    constexpr char hex[] = "0123456789abcdef";
    text[0] = hex[cellChar(under) >> 4];
    text[1] = hex[cellChar(under) & 0xF];
    text[2] = '\0';
    setCursor(editorState.statusRow, charColumn);
    putText(text, fieldColor);
}

}  // namespace

const char* fileNamePart(const char* fileName) {
    return lastPart(fileName, "\\/").data();
}

void redrawStatusLine() {
    if (!statusShown()) return;
    char name[16] = {};
    std::snprintf(name, sizeof name, "%.15s", fileNamePart(editorState.fileName));
    CursorPos pos = getCursor();
    Cell under = readCell();
    const int row = editorState.statusRow;
    setCursor(row, 0);
    putText(statusTemplate, editorState.charColor);
    setCursor(row, fileColumn);
    // Every byte of a name is a glyph: one from the command line may hold a line feed.
    for (const char* c = name; *c != '\0'; ++c)
        putCharAttr(static_cast<std::uint8_t>(*c), fieldColor);
    showInsertMode();
    writeCursorFields(pos, under);
    setCursor(row, blankColumn);
    putCharAttr(editorState.blankChar, editorState.blankColor);
    setCursor(row, directionColumn);
    putCharAttr(editorState.directionArrows[static_cast<int>(editorState.direction)], fieldColor);
    setCursor(row, styleColumn);
    putCharAttr(editorState.lineChars[editorState.lineStyle][0x1F], fieldColor);
    setCursorPos(pos);
}

void updateStatusCursor() {
    if (!statusShown()) return;
    CursorPos pos = getCursor();
    writeCursorFields(pos, readCell());
    setCursorPos(pos);
}

void showLineStyle() {
    if (!statusShown()) return;
    CursorPos pos = getCursor();
    setCursor(editorState.statusRow, styleColumn);
    putCharAttr(editorState.lineChars[editorState.lineStyle][0x1F], fieldColor);
    setCursorPos(pos);
}

void writeModeField(const char* text, std::uint8_t attribute) {
    if (!statusShown()) return;
    CursorPos pos = getCursor();
    setCursor(editorState.statusRow, modeColumn);
    putText(text, attribute);
    setCursorPos(pos);
}

void showInsertMode() {
    writeModeField(editorState.insertMode == 1 ? "INSERT" : "OVRWRT", fieldColor);
}

bool confirmWithDel(const char* question) {
    if (!statusShown()) return false;
    const CursorPos pos = getCursor();
    clearSpan(editorState.statusRow, 0, screenCols, 0);
    setCursor(editorState.statusRow, 0);
    putText(question, 0xCE);
    const bool confirmed = waitKey() == keys::del;
    setCursorPos(pos);
    return confirmed;
}

namespace {

void placeStatusLine(int statusRow) {
    editorState.statusRow = statusRow;
    editorState.topRow = statusRow == 0 ? 1 : 0;
    editorState.bottomRow = statusRow == 24 ? 23 : 24;
}

// Saves under the old placement, moves, restores and redraws under the new one.
void moveStatusLine(int newRow) {
    saveWorkScreen();
    placeStatusLine(newRow);
    if (newRow == 0 && cursorRow() == 0) setCursor(1, cursorCol());
    if (newRow == 24 && cursorRow() > 23) setCursor(23, cursorCol());
    restoreWorkScreen();
    redrawStatusLine();
}

}  // namespace

void statusLineUp() {
    moveStatusLine(editorState.statusRow == 0 ? -1 : 0);
}

void statusLineDown() {
    moveStatusLine(editorState.statusRow == 24 ? -1 : 24);
}
