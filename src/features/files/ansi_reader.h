// Reading an ANSI-art file (.ans) onto the 80 x 25 screen: code page 437 glyphs drawn
// at a cursor that SGR colours, cursor moves, save/restore and erasing steer. What
// falls below row 25 is dropped; damaged input draws what it can.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/cell.h"

class AnsiDecoder {
  public:
    // A screen of blanks in light grey on black, the cursor at the top left.
    AnsiDecoder();

    // Takes the next byte of the data; false once the data has ended (the EOF byte
    // 0x1A), after which bytes are ignored.
    bool feed(std::uint8_t byte);

    const std::array<std::uint8_t, screenBytes>& screen() const { return cells; }
    // True when a glyph fell below the last row.
    bool droppedRows() const { return dropped; }

  private:
    enum class State { text, escape, sequence, ended };
    static constexpr int maxParameters = 16;

    void glyph(std::uint8_t character);
    void sequenceByte(std::uint8_t byte);
    void perform(std::uint8_t final);
    void selectGraphics();
    void erase(int fromOffset, int toOffset);
    int parameter(int index, int fallback) const;
    std::uint8_t attribute() const;

    std::array<std::uint8_t, screenBytes> cells{};
    State state = State::text;
    int row = 0;
    int col = 0;
    int savedRow = 0;
    int savedCol = 0;
    bool dropped = false;

    // The sequence being read: its numbers (-1 where none was given).
    int parameters[maxParameters] = {};
    int count = 0;
    bool privateSequence = false;

    // The SGR pen, in PC colour numbers.
    int fg = 7;  // 0-15
    int bg = 0;  // 0-15; 8-15 are kept as bit 7 of the attribute
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// Decodes a whole file's data (up to its EOF byte, if any).
AnsiDecoder decodeAnsi(std::span<const std::uint8_t> data);
