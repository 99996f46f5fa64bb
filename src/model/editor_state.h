// The editor's one global record: colours, the blank Cell, modes, the status line's
// placement, the file name and the line-drawing tables.
#pragma once

#include <cstdint>

#include "console/cell.h"

constexpr int fileNameMax = 64;  // characters, without the terminating zero

// Where the cursor steps after a typed character; F4 takes them in this order. The
// values index directionArrows.
enum class Direction : std::uint8_t { right = 0, down = 1, left = 2, up = 3 };

struct EditorState {
    std::uint8_t charColor = 0;  // also the console's current attribute
    std::uint8_t blankChar = 0;
    std::uint8_t blankColor = 0;
    std::uint16_t inputFieldColor = 0;  // 0: no input fields
    int insertMode = 0;                 // 0 overwrite, 1 insert
    int lineStyle = 0;                  // 0..3
    Direction direction = Direction::right;
    int statusRow = 0;  // 24, 0 or -1 (hidden)
    int topRow = 0;
    int bottomRow = 0;
    char fileName[fileNameMax + 1] = {};
    std::uint8_t lineChars[4][256] = {};
    std::uint8_t directionArrows[4] = {};
    std::uint16_t displayMemory = 0;
};

extern EditorState& editorState;

inline Cell blankCell() {
    return makeCell(editorState.blankChar, editorState.blankColor);
}
inline void setBlankCell(Cell cell) {
    editorState.blankChar = cellChar(cell);
    editorState.blankColor = cellAttr(cell);
}
