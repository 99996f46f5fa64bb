/*
 * Turns the painter's requests into bytes appended to a string the caller owns, and tracks the pen
 * and cursor those bytes leave behind. The constructor and buildPens fill tables for glyphs, pens
 * and erased cells, which the look and cost queries read. setPen and moveTo send the step from the
 * tracked state, so after bytes the writer did not follow, forget() has to come first. A new
 * colour mode or iCE setting rebuilds the pen tables and drops the tracked state.
 */
#include "terminal/terminal_writer.h"

#include <utility>

#include "console/cp437_glyphs.h"
#include "terminal/pen_codes.h"

namespace {

// Everything a pen shows on a glyph, in 23 bits.
std::uint32_t penLook(const TermPen& pen) {
    // Adding 1 packs a colour of -1 as 0, and nine bits hold results up to 256: foreground 7 on
    // background 0 gives 8 | 1 << 9 = 520. Bits 23 to 30 are left for look()'s glyph id.
    return static_cast<std::uint32_t>(pen.fg + 1) | static_cast<std::uint32_t>(pen.bg + 1) << 9 |
           std::uint32_t{pen.bold} << 18 | std::uint32_t{pen.underline} << 19 |
           std::uint32_t{pen.blink} << 20 | std::uint32_t{pen.reverse} << 21 |
           std::uint32_t{pen.direct} << 22;
}

}  // namespace

TerminalWriter::TerminalWriter(TerminalCaps caps, ColorMode colorMode, bool useUtf8,
                               std::string& output)
    : terminalCaps(std::move(caps)), mode(colorMode), utf8(useUtf8), out(output) {
    std::string glyph;
    for (int c = 0; c < 256; ++c) {
        glyph.clear();
        appendGlyph(glyph, static_cast<std::uint8_t>(c), utf8);
        const auto character = static_cast<std::size_t>(c);
        // putGlyph reads this many bytes back from a four-byte slot, so a glyph has to fit in
        // four, as a UTF-8 character does.
        glyphLengths[character] = static_cast<std::uint8_t>(glyph.size());
        for (std::size_t i = 0; i < glyph.size() && i < 4; ++i) glyphBytes[character][i] = glyph[i];
        // Without UTF-8 the id is the first byte sent, so characters that share a fallback byte
        // get the same id.
        blank[character] = glyph == " ";
        // The terminal holds a space for every blank.
        glyphIds[character] = static_cast<std::uint8_t>(blank[character] ? ' '
                                                        : utf8           ? c
                                                                         : glyph[0]);
    }
    buildPens();
}

void TerminalWriter::setColorMode(ColorMode newMode) {
    // Pen numbers now stand for other terminal pens: a currentPen kept across the change would
    // make setPen skip or misjudge the next one.
    mode = newMode;
    buildPens();
    forget();
}

void TerminalWriter::setIceColors(bool on) {
    if (on == ice) return;
    ice = on;
    buildPens();
    forget();
}

void TerminalWriter::buildPens() {
    // Prices are cached by pen number, and the numbers are about to change meaning.
    prices.fill(PenPrice{});
    for (int p = 0; p <= plainPen; ++p) {
        const auto i = static_cast<std::size_t>(p);
        pens[i] =
            p == plainPen ? TermPen{} : penForAttribute(static_cast<std::uint8_t>(p), mode, ice);
        penLooks[i] = penLook(pens[i]);
        // Without bce an erase leaves the terminal's normal blanks, whatever the pen. With
        // bce it keeps the pen's colours; terminals differ in whether it keeps bold,
        // reverse video, an underline or blinking: with such a pen the painter does not
        // erase.
        const TermPen& pen = pens[i];
        TermPen erased;
        if (terminalCaps.backColorErase) {
            erased.fg = pen.fg;
            erased.bg = pen.bg;
            erased.direct = pen.direct;
            erased.fgRgb = pen.fgRgb;
            erased.bgRgb = pen.bgRgb;
        }
        // noEraseLook has bit 31 set while look() ends at bit 30, so it matches no cell.
        const bool unsure =
            terminalCaps.backColorErase && (pen.bold || pen.reverse || pen.underline || pen.blink);
        erasedLooks[i] = unsure ? noEraseLook : std::uint32_t{' '} << 23 | penLook(erased);
    }
}

int TerminalWriter::penCost(int from, int to) const {
    if (from == to) return 0;
    // Pens 7 to 15 use slot (8 * 263 + 15) % 512 = 71. Another pair can land there and overwrite
    // it, hence the check of both pens.
    PenPrice& price = prices[static_cast<std::size_t>((from + 1) * 263 + to) % prices.size()];
    if (price.from == from && price.to == to) return price.cost;
    scratch.clear();
    appendPenChange(scratch, terminalCaps, from == unknownPen ? nullptr : &termPen(from),
                    termPen(to));
    price = {static_cast<std::int16_t>(from), static_cast<std::int16_t>(to),
             static_cast<std::int16_t>(scratch.size())};
    return price.cost;
}

int TerminalWriter::moveCost(CursorSpot from, int row, int col) const {
    return ::moveCost(terminalCaps, from, row, col);
}

int TerminalWriter::repeatCost(int count) {
    const int more = count - 1;
    // ESC, [ and b are three bytes, and a parameter of 1 is left out: count 2 costs 3, count 3
    // costs 4, count 11 costs 5.
    return 3 + (more == 1 ? 0 : more >= 10 ? 2 : 1);
}

int TerminalWriter::eraseCharsCost(int count) {
    return 3 + (count == 1 ? 0 : count >= 10 ? 2 : 1);
}

void TerminalWriter::forget() {
    currentPen = unknownPen;
    spot = CursorSpot{};
}

void TerminalWriter::cleared() {
    currentPen = plainPen;
    spot = CursorSpot{0, 0, false};
}

void TerminalWriter::resetPen() {
    out += terminalCaps.plainPen;
    currentPen = plainPen;
}

void TerminalWriter::setPen(int pen) {
    if (pen == currentPen) return;
    appendPenChange(out, terminalCaps, currentPen == unknownPen ? nullptr : &termPen(currentPen),
                    termPen(pen));
    currentPen = pen;
}

void TerminalWriter::moveTo(int row, int col) {
    appendMove(&out, terminalCaps, spot, row, col);
    spot = CursorSpot{row, col, false};
}

void TerminalWriter::putGlyph(std::uint8_t character) {
    const auto c = static_cast<std::size_t>(character);
    out.append(glyphBytes[c].data(), glyphLengths[c]);
    // At width 80 a glyph in column 79 leaves the spot in column 79, marked as waiting.
    spot = after(spot.row, spot.col);
}

void TerminalWriter::repeat(int count) {
    out += "\033[";
    if (count - 1 != 1) out += std::to_string(count - 1);
    out += 'b';
    // With the first copy in column 10 the cursor is at 11, so count 5 ends in column 11 + 5 - 2 =
    // 14. The first copy must not be in the last column, where the cursor does not advance.
    const int last = spot.col + count - 2;  // the cursor stood after the first copy
    spot = after(spot.row, last);
}

void TerminalWriter::eraseLine() {
    out += "\033[K";
}

void TerminalWriter::eraseChars(int count) {
    out += "\033[";
    if (count != 1) out += std::to_string(count);
    out += 'X';
}

bool TerminalWriter::canScroll() const {
    const TerminalCaps& c = terminalCaps;
    return !c.scrollRegion.empty() && (!c.scrollUp.empty() || !c.scrollUpBy.empty()) &&
           (!c.scrollDown.empty() || !c.scrollDownBy.empty());
}

void TerminalWriter::scrollRows(int top, int bottom, int count, bool up) {
    const TerminalCaps& c = terminalCaps;
    out += runTerminfo(c.scrollRegion, top, bottom);
    // The cursor goes home on a region's change on some terminals: it is placed anew.
    spot = CursorSpot{};
    // The one-row strings scroll only from the region's edge: up from its bottom row, down from
    // its top.
    moveTo(up ? bottom : top, 0);
    const std::string& one = up ? c.scrollUp : c.scrollDown;
    const std::string& many = up ? c.scrollUpBy : c.scrollDownBy;
    // Needs canScroll() to hold: with both strings empty nothing would scroll.
    if (!many.empty() && (one.empty() || count > 1)) {
        out += runTerminfo(many, count);
    } else {
        for (int i = 0; i < count; ++i) out += one;
    }
    // Relies on setSize being current: height 25 restores rows 0 to 24.
    out += runTerminfo(c.scrollRegion, 0, height - 1);
    spot = CursorSpot{};
}
