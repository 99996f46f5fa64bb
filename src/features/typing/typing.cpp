#include "features/typing/typing.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "screens/status_line.h"

namespace {

struct LineKey {
    std::uint8_t scanCode;
    std::uint8_t styles[4];
};

// The drawing keys: Q W E / A S D / Z X C are laid out like the box parts they make.
constexpr LineKey lineKeys[] = {
    {0x78, {0xB3, 0xBA, 0xB3, 0xBA}},  // Alt-1 vertical line
    {0x79, {0xC4, 0xC4, 0xCD, 0xCD}},  // Alt-2 horizontal line
    {0x10, {0xDA, 0xD6, 0xD5, 0xC9}},  // Alt-Q top left corner
    {0x11, {0xC2, 0xD2, 0xD1, 0xCB}},  // Alt-W top tee
    {0x12, {0xBF, 0xB7, 0xB8, 0xBB}},  // Alt-E top right corner
    {0x1E, {0xC3, 0xC7, 0xC6, 0xCC}},  // Alt-A left tee
    {0x1F, {0xC5, 0xD7, 0xD8, 0xCE}},  // Alt-S cross
    {0x20, {0xB4, 0xB6, 0xB5, 0xB9}},  // Alt-D right tee
    {0x2C, {0xC0, 0xD3, 0xD4, 0xC8}},  // Alt-Z bottom left corner
    {0x2D, {0xC1, 0xD0, 0xCF, 0xCA}},  // Alt-X bottom tee
    {0x2E, {0xD9, 0xBD, 0xBE, 0xBC}},  // Alt-C bottom right corner
    {0x13, {0xDB, 0xDB, 0xDB, 0xDB}},  // Alt-R full block
    {0x14, {0xDC, 0xDC, 0xDC, 0xDC}},  // Alt-T lower half block
    {0x2F, {0xDF, 0xDF, 0xDF, 0xDF}},  // Alt-V upper half block
    {0x21, {0xDD, 0xDD, 0xDD, 0xDD}},  // Alt-F left half block
    {0x22, {0xDE, 0xDE, 0xDE, 0xDE}},  // Alt-G right half block
    {0x15, {0xB0, 0xB0, 0xB0, 0xB0}},  // Alt-Y light shade
    {0x16, {0xB1, 0xB1, 0xB1, 0xB1}},  // Alt-U medium shade
    {0x17, {0xB2, 0xB2, 0xB2, 0xB2}},  // Alt-I dark shade
    {0x18, {0xDB, 0xDB, 0xDB, 0xDB}},  // Alt-O full block
};

struct CornerTurn {
    KeyCode key;
    Direction arriving;
    Direction leaving;
};

using enum Direction;

constexpr CornerTurn cornerTurns[] = {
    {keys::altQ, up, right}, {keys::altQ, left, down}, {keys::altE, right, down},
    {keys::altE, up, left},  {keys::altZ, left, up},   {keys::altZ, down, right},
    {keys::altC, right, up}, {keys::altC, down, left},
};

// A step up from the first editable row or down from the last scrolls the view one row
// when the document has more rows there; otherwise the cursor moves within the rows.
void stepRow(int step) {
    const int row = cursorRow();
    if (step < 0 ? row > editorState.topRow : row < editorState.bottomRow) {
        moveCursor(step, 0);
    } else {
        scrollView(step);
    }
}

}  // namespace

void buildLineChars() {
    for (auto& table : editorState.lineChars) {
        for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    }
    for (const LineKey& key : lineKeys) {
        for (int style = 0; style < 4; ++style) {
            editorState.lineChars[style][key.scanCode] = key.styles[style];
        }
    }
}

void typeKey(KeyCode key) {
    if (editorState.insertMode == 1) shiftRowRight();
    std::uint8_t character = key > 0xFF ? editorState.lineChars[editorState.lineStyle][key >> 8]
                                        : static_cast<std::uint8_t>(key);
    writeCharAttr(character, editorState.charColor);
    advanceCursor();
}

void turnAtCorner(KeyCode key) {
    for (const CornerTurn& turn : cornerTurns) {
        if (turn.key == key && turn.arriving == editorState.direction) {
            editorState.direction = turn.leaving;
            redrawStatusLine();
            return;
        }
    }
}

namespace {

// One cell in a direction: across a row up to its ends, between rows by stepRow.
void stepToward(Direction direction) {
    const int col = cursorCol();
    switch (direction) {
        case Direction::right:
            if (col < 79) moveCursor(0, 1);
            break;
        case Direction::down:
            stepRow(1);
            break;
        case Direction::left:
            if (col > 0) moveCursor(0, -1);
            break;
        case Direction::up:
            stepRow(-1);
            break;
    }
}

}  // namespace

void advanceCursor() {
    stepToward(editorState.direction);
}

namespace {

// Moves the cells of a row one place, from column from towards column to (by step): a
// blank comes in at from and the cell at to drops out. The cursor is left hidden.
void carryAlong(int row, int from, int to, int step) {
    hideCursor();
    Cell carried = blankCell();
    for (int col = from; col != to + step; col += step) {
        setCursor(row, col);
        Cell here = readCell();
        writeCell(carried);
        carried = here;
    }
}

}  // namespace

void shiftRowRight() {
    const int row = cursorRow();
    const int start = cursorCol();
    carryAlong(row, start, screenCols - 1, 1);
    setCursor(row, start);
    showCursor();
}

void deleteLeft() {
    const int row = cursorRow();
    const int stop = cursorCol() - 1;
    carryAlong(row, screenCols - 1, stop, -1);
    setCursor(row, stop);
    showCursor();
}

void setLineStyle(int style) {
    editorState.lineStyle = style > 3 ? 0 : style;
    showLineStyle();
}

void cursorKey(KeyCode key) {
    const int row = cursorRow();
    const int col = cursorCol();
    switch (key) {
        case keys::up:
            return stepToward(Direction::up);
        case keys::down:
            return stepToward(Direction::down);
        case keys::left:
            return stepToward(Direction::left);
        case keys::right:
            return stepToward(Direction::right);
        case keys::home:
            setCursor(editorState.topRow, 0);
            break;
        case keys::end:
            setCursor(editorState.bottomRow, 0);
            break;
        case keys::ctrlPgUp:
            setCursor(editorState.topRow, col);
            break;
        case keys::ctrlPgDn:
            setCursor(editorState.bottomRow, col);
            break;
        case keys::ctrlLeft:
            setCursor(row, 0);
            break;
        case keys::ctrlRight:
            setCursor(row, 79);
            break;
        default:
            break;
    }
}

void backspaceKey() {
    if (cursorCol() == 0) return;
    if (editorState.insertMode == 1) {
        deleteLeft();
    } else {
        moveCursor(0, -1);
    }
}

void deleteKey() {
    // Deleting under the cursor is deleting left of the next column; in column 79 only
    // the blank enters.
    const int row = cursorRow();
    const int col = cursorCol();
    hideCursor();
    for (int from = col + 1; from < screenCols; ++from) {
        setCursor(row, from);
        Cell here = readCell();
        setCursor(row, from - 1);
        writeCell(here);
    }
    setCursor(row, 79);
    writeCell(blankCell());
    setCursor(row, col);
    showCursor();
}

void enterKey() {
    // On the last editable row the cursor goes to column 0 of that row: the next row is
    // the status line or lies below the screen, unless the view can scroll to it.
    stepRow(1);
    setCursor(cursorRow(), 0);
}

void nextDirection() {
    editorState.direction =
        static_cast<Direction>((static_cast<int>(editorState.direction) + 1) % 4);
    redrawStatusLine();
}
