// The PC glyphs and colours as the terminal shows them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/cp437_glyphs.h"
#include "terminal/pc_palette.h"

namespace {

TEST(Glyphs, ThePcGlyphsIncludingTheControlRange) {
    struct Case {
        std::uint8_t byte;
        const char* utf8;
    };
    // Codes below 0x20 must come out as pictures and not act as controls: 0x0D is a note, not a
    // carriage return. 0x00 and 0xFF both show as a blank.
    const Case cases[] = {
        {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x0D, "♪"}, {0x1A, "→"}, {0x1F, "▼"}, {0x41, "A"},
        {0x7F, "⌂"}, {0x80, "Ç"}, {0x82, "é"}, {0x9E, "₧"}, {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"},
        {0xC9, "╔"}, {0xCD, "═"}, {0xDA, "┌"}, {0xDB, "█"}, {0xE1, "ß"}, {0xE6, "µ"}, {0xF9, "∙"},
        {0xFA, "·"}, {0xFE, "■"}, {0x00, " "}, {0xFF, " "},
    };
    for (const Case& c : cases) {
        std::string out;
        appendGlyph(out, c.byte, true);
        EXPECT_EQ(out, c.utf8) << int{c.byte};
    }
}

TEST(Glyphs, EveryByteShowsAsOneDistinctPrintableGlyph) {
    std::set<char32_t> seen;
    // 0x00 and 0xFF are left out because they look like the space at 0x20, and the check for
    // distinct glyphs below would fail on them.
    for (int byte = 1; byte < 0xFF; ++byte) {
        char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_GE(c, 0x20u) << byte;
        // 0x7F to 0x9F are control codes in Unicode, which a terminal may act on or swallow.
        EXPECT_FALSE(c >= 0x7F && c < 0xA0) << byte;
        EXPECT_TRUE(seen.insert(c).second) << "two bytes share a glyph: " << byte;
        // Typing the glyph gives the byte back.
        EXPECT_EQ(unicodeToCp437(c), byte);
    }
}

TEST(Glyphs, WithoutUtf8EveryByteHasAPrintableAsciiStandIn) {
    for (int byte = 0; byte < 0x100; ++byte) {
        std::string out;
        appendGlyph(out, static_cast<std::uint8_t>(byte), false);
        ASSERT_EQ(out.size(), 1u) << byte;
        // Where char is signed, a byte of 0x80 or more is negative and fails here, before the
        // upper bound is looked at.
        EXPECT_GE(out[0], 0x20) << byte;
        EXPECT_LE(out[0], 0x7E) << byte;
    }
    EXPECT_EQ(asciiSubstitute(0xC4), '-');
    EXPECT_EQ(asciiSubstitute(0xBA), '|');
    EXPECT_EQ(asciiSubstitute(0xC9), '+');
    EXPECT_EQ(asciiSubstitute(0xCD), '=');
    EXPECT_EQ(asciiSubstitute(0x82), 'e');
    EXPECT_EQ(asciiSubstitute(0xB2), '#');
}

TEST(Colors, PcColourOrderOnSixteenColourTerminals) {
    // PC 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey -> ANSI 4 2 6 1 5 3 7.
    const int ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits choose the hue and bit 3 adds 8 for the bright half: colour 14 has hue 6,
    // which is ANSI 3, and 3 + 8 = 11. Blue and red trade places because the PC has blue in bit 0
    // and ANSI has red there.
    for (int pc = 0; pc < 16; ++pc) {
        TermPen pen = penForAttribute(static_cast<std::uint8_t>(pc), ColorMode::sixteen);
        EXPECT_EQ(pen.fg, ansi[pc & 7] + (pc & 8)) << pc;
        EXPECT_EQ(pen.bg, 0);
        EXPECT_FALSE(pen.bold);
    }
    TermPen pen = penForAttribute(0x4E, ColorMode::sixteen);  // yellow on red
    EXPECT_EQ(pen.fg, 11);
    EXPECT_EQ(pen.bg, 1);
}

TEST(Colors, TheVgaColoursNearestInThe256ColourPalette) {
    struct Case {
        std::uint8_t attribute;
        int fg, bg;
    };
    // Brown AA5500 is 130 (not the theme's yellow), grey AAAAAA 248, white 231, black 16.
    const Case cases[] = {{0x06, 130, 16}, {0x07, 248, 16}, {0x0F, 231, 16},
                          {0x70, 16, 248}, {0x1E, 227, 19}, {0x08, 240, 16}};
    // Every expected number is 16 or higher, as the first sixteen entries are the ones a user's
    // theme redefines. Brown AA5500 is nearest to cube levels 3, 1 and 0, so 16 + 3 * 36 + 1 * 6 =
    // 130.
    for (const Case& c : cases) {
        TermPen pen = penForAttribute(c.attribute, ColorMode::palette256);
        EXPECT_EQ(pen.fg, c.fg) << int{c.attribute};
        EXPECT_EQ(pen.bg, c.bg) << int{c.attribute};
        EXPECT_FALSE(pen.direct);
    }
}

TEST(Colors, DirectColourIsTheExactVgaColour) {
    TermPen pen = penForAttribute(0x16, ColorMode::direct);
    EXPECT_TRUE(pen.direct);
    EXPECT_EQ(pen.fgRgb, (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(pen.bgRgb, (Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(pen.fg, 130);  // for a terminal that turns out not to take it
}

TEST(Colors, EightColoursShowBrightAsBoldAndNoColoursUseReverseVideo) {
    TermPen eight = penForAttribute(0x1E, ColorMode::eight);
    EXPECT_EQ(eight.fg, 3);
    EXPECT_EQ(eight.bg, 4);
    EXPECT_TRUE(eight.bold);
    TermPen reverse = penForAttribute(0x70, ColorMode::monochrome);
    EXPECT_TRUE(reverse.reverse);
    // With no colours, the pen names none: -1 leaves the terminal's own foreground, and the
    // attribute shows only through reverse, bold, underline or blink.
    EXPECT_EQ(reverse.fg, -1);
    EXPECT_TRUE(penForAttribute(0x0F, ColorMode::monochrome).bold);
    EXPECT_TRUE(penForAttribute(0x01, ColorMode::monochrome).underline);
    // Plain grey on black has to equal a default pen, so that ordinary text carries no styling.
    EXPECT_EQ(penForAttribute(0x07, ColorMode::monochrome), TermPen{});
}

TEST(Colors, BitSevenBlinks) {
    for (ColorMode mode : {ColorMode::monochrome, ColorMode::eight, ColorMode::palette256}) {
        EXPECT_TRUE(penForAttribute(0x87, mode).blink);
        EXPECT_FALSE(penForAttribute(0x07, mode).blink);
        // Bit 7 is spent on blinking here, so it must not brighten the background as well: 0xF0
        // and 0x70 share theirs.
        EXPECT_EQ(penForAttribute(0xF0, mode).bg, penForAttribute(0x70, mode).bg);
    }
}

TEST(Colors, WithIceColoursBitSevenIsABrightBackground) {
    struct Case {
        ColorMode mode;
        int bg;  // of 0xC7: bright red behind grey
    };
    // The high digit C is colour 4 plus the bright bit. Red is ANSI 1, so sixteen colours give 1 +
    // 8 = 9, while eight colours have no bright background and stay at 1. In the palette FF5555 is
    // nearest to cube levels 5, 1 and 1: 16 + 180 + 6 + 1 = 203.
    for (const Case& c : {Case{ColorMode::sixteen, 9}, Case{ColorMode::palette256, 203},
                          Case{ColorMode::eight, 1}}) {
        const TermPen pen = penForAttribute(0xC7, c.mode, true);
        EXPECT_FALSE(pen.blink);
        EXPECT_EQ(pen.bg, c.bg);
    }
    const TermPen direct = penForAttribute(0xC7, ColorMode::direct, true);
    EXPECT_EQ(direct.bgRgb, (Rgb{0xFF, 0x55, 0x55}));
}

TEST(Colors, TheModeFollowsTheTerminal) {
    // terminfo gives -1 for a terminal that declares no number of colours.
    EXPECT_EQ(colorModeFor(-1, false), ColorMode::monochrome);
    EXPECT_EQ(colorModeFor(8, false), ColorMode::eight);
    EXPECT_EQ(colorModeFor(16, false), ColorMode::sixteen);
    // A count between two modes falls to the lower one, so 88 colours are used as sixteen.
    EXPECT_EQ(colorModeFor(88, false), ColorMode::sixteen);
    EXPECT_EQ(colorModeFor(256, false), ColorMode::palette256);
    EXPECT_EQ(colorModeFor(256, true), ColorMode::direct);
    // The request for direct colour counts at 256 colours but does not lift a terminal that
    // declares eight.
    EXPECT_EQ(colorModeFor(8, true), ColorMode::eight);
}

}  // namespace
