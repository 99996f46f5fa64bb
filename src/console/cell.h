// The basic values of the text console: a Cell on the screen, a key code, a packed
// cursor position, the bytes of a whole screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Low byte: the character (code page 437); high byte: the attribute (bits 0-3
// foreground, 4-6 background, 7 blink).
using Cell = std::uint16_t;

// A character code 1..255, or a PC scan code times 256 for a key without one; 0 means
// that no key was waiting.
using KeyCode = std::uint16_t;

// row * 256 + column; kept only to put the cursor back.
using CursorPos = std::uint16_t;

constexpr Cell makeCell(std::uint8_t character, std::uint8_t attribute) {
    return static_cast<Cell>(attribute << 8 | character);
}
constexpr std::uint8_t cellChar(Cell cell) {
    return static_cast<std::uint8_t>(cell & 0xFF);
}
constexpr std::uint8_t cellAttr(Cell cell) {
    return static_cast<std::uint8_t>(cell >> 8);
}

constexpr int screenRows = 25;
constexpr int screenCols = 80;
constexpr int screenBytes = screenRows * screenCols * 2;

// A whole screen as the display memory, the work screen copy and a screen image file hold
// it: row-major, 160 bytes a row, character then attribute.
using ScreenBytes = std::array<std::uint8_t, screenBytes>;

// Where the cell (row, col) begins in ScreenBytes: its character; the attribute follows.
constexpr std::size_t cellOffset(int row, int col) {
    return static_cast<std::size_t>(row * screenCols + col) * 2;
}
