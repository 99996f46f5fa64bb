// What the painter sends the terminal, and what the terminal's pen and cursor are after
// it. Pens are PC attributes (0-255) or plainPen, the terminal's own normal pen; the
// terminal pen each stands for follows the colour mode. It also tells what the terminal
// holds in a cell: the glyph (a space for every blank) and the whole terminal pen, so
// that two cells count as the same only when the terminal holds the same in them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "terminal/cursor_moves.h"
#include "terminal/pc_palette.h"
#include "terminal/terminfo_caps.h"

class TerminalWriter {
  public:
    static constexpr int plainPen = 0x100;
    static constexpr int unknownPen = -1;
    static constexpr std::uint32_t unknownLook = 0xFFFFFFFF;  // equal to no look
    static constexpr std::uint32_t noEraseLook = 0xFFFFFFFE;  // an erase not to be made

    TerminalWriter(TerminalCaps caps, ColorMode mode, bool utf8, std::string& out);

    const TerminalCaps& caps() const { return terminalCaps; }
    ColorMode colorMode() const { return mode; }
    void setColorMode(ColorMode newMode);
    // With iCE colours bit 7 of a pen is a bright background instead of blink.
    void setIceColors(bool on);
    bool iceColors() const { return ice; }
    // The terminal's size; the painter's screen is drawn at its top left.
    void setSize(int rows, int cols) { width = cols, height = rows; }
    int columns() const { return width; }
    int rows() const { return height; }

    // Looks: what the terminal holds for a character in a pen.
    std::uint32_t look(std::uint8_t character, int pen) const {
        return std::uint32_t{glyphIds[character]} << 23 | penLooks[index(pen)];
    }
    bool isBlank(std::uint8_t character) const { return blank[character] != 0; }
    // What cells erased (EL, ECH) while this pen is set look like.
    std::uint32_t erasedLook(int pen) const { return erasedLooks[index(pen)]; }
    const TermPen& termPen(int pen) const { return pens[index(pen)]; }

    // Costs in bytes, from the state the terminal is in (or from `from`).
    int glyphCost(std::uint8_t character) const { return glyphLengths[character]; }
    int penCost(int from, int to) const;
    int moveCost(CursorSpot from, int row, int col) const;
    static int repeatCost(int count);      // after the glyph, for count copies in all
    static int eraseCharsCost(int count);  // ECH
    static constexpr int eraseLineCost = 3;
    // Where the cursor is after writing column col of row.
    CursorSpot after(int row, int col) const {
        return col + 1 < width ? CursorSpot{row, col + 1, false} : CursorSpot{row, col, true};
    }

    int pen() const { return currentPen; }
    CursorSpot cursor() const { return spot; }
    // The terminal was sent something the writer did not follow: pen and cursor unknown.
    void forget();
    void forgetCursor() { spot = CursorSpot{}; }
    // After a clear: the normal pen, the cursor at the top left.
    void cleared();
    // Sends the entry's normal pen (sgr0), whatever the pen is.
    void resetPen();

    void setPen(int pen);
    void moveTo(int row, int col);
    // The cursor waits after the last column of the row above: the glyph written next
    // goes to the start of this row by itself.
    void wrapTo(int row) { spot = CursorSpot{row, 0, false}; }
    // Writes the character (blanks as a space) at the cursor in the current pen.
    void putGlyph(std::uint8_t character);
    // Repeats the glyph just written until there are count of it (REP).
    void repeat(int count);
    void eraseLine();
    void eraseChars(int count);
    // Whether the terminal can scroll a band of rows (csr with ind and ri, or indn and
    // rin).
    bool canScroll() const;
    // Scrolls rows top to bottom by count rows, up (the rows move up, blank rows come in
    // at the bottom) or down; the region is the whole terminal again after it, the
    // cursor not known. The rows that come in are erased in the pen set.
    void scrollRows(int top, int bottom, int count, bool up);
    std::string& output() { return out; }

  private:
    static int index(int pen) { return pen < 0 ? plainPen : pen; }
    void buildPens();

    TerminalCaps terminalCaps;
    ColorMode mode;
    bool ice = false;
    bool utf8;
    std::string& out;
    int width = 80;
    int height = 25;
    int currentPen = unknownPen;
    CursorSpot spot;
    mutable std::string scratch;
    // Pen changes priced so far, by their pens: the painter prices the same few again
    // and again.
    struct PenPrice {
        std::int16_t from = priceUnset;
        std::int16_t to = 0;
        std::int16_t cost = 0;
    };
    static constexpr std::int16_t priceUnset = -2;
    mutable std::array<PenPrice, 512> prices{};
    std::array<TermPen, plainPen + 1> pens{};
    std::array<std::uint32_t, plainPen + 1> penLooks{};
    std::array<std::uint32_t, plainPen + 1> erasedLooks{};
    std::array<std::array<char, 4>, 256> glyphBytes{};
    std::array<std::uint8_t, 256> glyphLengths{};
    std::array<std::uint8_t, 256> glyphIds{};
    std::array<std::uint8_t, 256> blank{};
};
