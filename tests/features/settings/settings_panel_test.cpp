#include <gtest/gtest.h>

#include <string>

#include "scenario.h"
#include "screen_file.h"

namespace {

// Expects the text at (row, col) with one attribute per character, given as hex pairs
// without separators ("0f0e0e").
void expectCells(int row, int col, const std::string& text, const std::string& attrs) {
    ASSERT_EQ(attrs.size(), text.size() * 2);
    EXPECT_EQ(Scenario::text(row, col, static_cast<int>(text.size())), text)
        << "row " << row << " col " << col;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int want = std::stoi(attrs.substr(i * 2, 2), nullptr, 16);
        EXPECT_EQ(Scenario::attr(row, col + static_cast<int>(i)), want)
            << "attribute at row " << row << " col " << col + static_cast<int>(i);
    }
}

std::string repeat(const std::string& pair, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += pair;
    return out;
}

// The label "(F2)  " of a value line: parentheses and blanks white, the key yellow.
void expectKeyLabel(int row, const std::string& key) {
    expectCells(row, 4, "(" + key + ")  ", "0f0e0e0f0f0f");
}

void expectValueLine(int row, const std::string& line, int attribute) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", attribute);
    expectCells(row, 10, line, repeat(pair, line.size()));
}

bool rowIsBlank(int row) {
    for (int col = 0; col < screenCols; ++col) {
        if (Scenario::cell(row, col) != 0x0720) return false;
    }
    return true;
}

int beepsOf(const Scenario& s, int units) {
    int count = 0;
    for (const BeepRecord& b : s.host.beeps) count += b.frequency == 800 && b.units == units;
    return count;
}

}  // namespace

TEST(SettingsPanel, LaysOutChartValuesAndKeyHelp) {
    Scenario s;
    s.skipTitle().type("ab").keys({keys::f3});
    s.run();
    // The chart: foreground by row from row 1, background by column in steps of ten.
    expectCells(1, 0, "[ 00 ]", repeat("00", 6));
    expectCells(16, 0, "[ 0f ]", repeat("0f", 6));
    expectCells(1, 70, "[ 70 ]", repeat("70", 6));
    expectCells(16, 70, "[ 7f ]", repeat("7f", 6));
    expectCells(5, 30, "[ 34 ]", repeat("34", 6));
    expectCells(12, 50, "[ 5b ]", repeat("5b", 6));
    for (int row : {0, 17, 22, 24}) EXPECT_TRUE(rowIsBlank(row)) << "row " << row;
    // The four value lines, each in the colour it sets; the value at column 29.
    expectKeyLabel(18, "F2");
    expectValueLine(18, "CHARACTER COLOR   [07]", 0x07);
    expectKeyLabel(19, "F4");
    expectValueLine(19, "BLANK CHARACTER   [ ]", 0x07);
    expectKeyLabel(20, "F6");
    expectValueLine(20, "BLANK COLOR       [07]", 0x07);
    expectKeyLabel(21, "F8");
    expectValueLine(21, "INPUT FIELD COLOR [00]", 0x07);
    expectCells(23, 4, "CHANGE: (F2/F4/F6/F8/<enter> to return) ",
                repeat("0e", 8) + "0f0e0e0f0e0e0f0e0e0f0e0e0f" + repeat("0e", 17) + "0f0f");
    EXPECT_EQ(Scenario::text(23, 44, 36), std::string(36, ' '));
}

TEST(SettingsPanel, ValueLinesShowTheirOwnColours) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f2}).type("1e\r");
    s.keys({keys::f6}).type("4a\r").keys({keys::f8}).type("Cf\r");
    s.run();
    expectValueLine(18, "CHARACTER COLOR   [1e]", 0x1E);
    expectValueLine(19, "BLANK CHARACTER   [ ]", 0x4A);
    expectValueLine(20, "BLANK COLOR       [4a]", 0x4A);
    expectValueLine(21, "INPUT FIELD COLOR [cf]", 0xCF);
    // The labels keep their own colours whatever charColor is.
    expectKeyLabel(18, "F2");
    EXPECT_EQ(Scenario::attr(23, 4), 0x0E);
}

// Each entry ends with Enter or Esc; what was typed is taken either way.
struct ColorEntry {
    const char* name;
    const char* typed;
    int expected;
};

class CharColorEntry : public ::testing::TestWithParam<ColorEntry> {};

TEST_P(CharColorEntry, SetsTheColourOfTypedCharacters) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f2}).type(GetParam().typed).keys({keys::enter});
    s.type("x");
    s.run();
    EXPECT_EQ(Scenario::ch(0, 0), 'x');
    EXPECT_EQ(Scenario::attr(0, 0), GetParam().expected);
    EXPECT_EQ(s.host.beeps.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CharColorEntry,
    ::testing::Values(ColorEntry{"EnterAlone", "\r", 0x07}, ColorEntry{"EscAlone", "\x1b", 0x07},
                      ColorEntry{"EscKeepsText", "4\x1b", 0x04},
                      ColorEntry{"BlackOnBlack", "0\r", 0x00},
                      ColorEntry{"SingleDigit", "7\r", 0x07}, ColorEntry{"Upper", "1E\r", 0x1E},
                      ColorEntry{"BlinkBit", "fF\r", 0xFF},
                      ColorEntry{"NonDigitEnds", "3x\r", 0x03},
                      ColorEntry{"NoLeadingDigit", "g5\r", 0x00},
                      ColorEntry{"Backspace",
                                 "1\x08"
                                 "2\r",
                                 0x02}),
    [](const ::testing::TestParamInfo<ColorEntry>& entry) { return entry.param.name; });

TEST(SettingsPanel, EnterWithoutTypingKeepsTheColourSet) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f2}).type("5c\r").keys({keys::f2}).type("\r");
    s.run();
    expectValueLine(18, "CHARACTER COLOR   [5c]", 0x5C);
}

TEST(SettingsPanel, BlackOnBlackMakesTheLineAndTypingInvisible) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f2}).type("0\r");
    s.run();
    expectValueLine(18, "CHARACTER COLOR   [00]", 0x00);
}

TEST(SettingsPanel, InputFieldColourZeroSwitchesFieldsOffAndDrawsInGrey) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f8}).type("1f\r");
    s.keys({keys::f8}).type("0\r");
    s.run();
    expectValueLine(21, "INPUT FIELD COLOR [00]", 0x07);
}

TEST(SettingsPanel, InputFieldEntryEchoesInGreyWhileNoColourIsSet) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f8}).type("3");
    s.run();  // stopped inside the entry
    expectCells(21, 29, "3 ", "0707");
    EXPECT_EQ(Scenario::cursorRow(), 21);
    EXPECT_EQ(Scenario::cursorCol(), 30);
}

TEST(SettingsPanel, EntryClearsTheOldValueAndEchoesInTheCurrentColour) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f6}).type("2a\r").keys({keys::f6});
    s.run();  // stopped at the start of the second entry
    expectCells(20, 29, "  ", "2a2a");
    EXPECT_EQ(Scenario::cursorCol(), 29);
}

TEST(SettingsPanel, BlankCharacterTakesOnePrintableKey) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f4}).type("#");
    s.run();
    expectValueLine(19, "BLANK CHARACTER   [#]", 0x07);
    EXPECT_EQ(s.host.beeps.size(), 0u);
}

TEST(SettingsPanel, BlankCharacterRefusesKeysThatAreNotPrintable) {
    for (KeyCode key :
         {keys::right, keys::f5, keys::enter, keys::esc, KeyCode{0x7F}, KeyCode{0xB0}}) {
        Scenario s;
        s.skipTitle().keys({keys::f3, keys::f4, key});
        s.run();
        EXPECT_EQ(beepsOf(s, 100), 1) << "key " << key;
        // Still in the panel, blank unchanged.
        expectValueLine(19, "BLANK CHARACTER   [ ]", 0x07);
        EXPECT_EQ(Scenario::text(23, 4, 7), "CHANGE:");
    }
}

TEST(SettingsPanel, OtherKeysBeepAndChangeNothing) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f1, keys::f10, keys::up}).type("a");
    s.run();
    EXPECT_EQ(beepsOf(s, 100), 4);
    expectValueLine(18, "CHARACTER COLOR   [07]", 0x07);
    EXPECT_EQ(Scenario::text(23, 4, 7), "CHANGE:");
}

TEST(SettingsPanel, LeavingPutsTheScreenAndCursorBack) {
    Scenario s;
    s.skipTitle().type("hello\rworld").keys({keys::f3, keys::f2}).type("4e\r\x1b");
    s.run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "hello");
    EXPECT_EQ(Scenario::text(1, 0, 6), "world ");
    EXPECT_EQ(Scenario::attr(1, 0), 0x07);
    for (int row = 2; row < 24; ++row) EXPECT_EQ(Scenario::rowText(row), std::string(80, ' '));
    EXPECT_EQ(Scenario::cursorRow(), 1);
    EXPECT_EQ(Scenario::cursorCol(), 5);
    // The status line comes back, its labels now in the new charColor.
    EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
    EXPECT_EQ(Scenario::attr(24, 0), 0x4E);
}

TEST(SettingsPanel, ChangedBlankColourReplacesOnlyTheOldBlank) {
    Scenario s;
    // "ab" in 0x07, then two spaces in 0x70, then back to 0x07 typing.
    s.skipTitle().type("ab");
    s.keys({keys::f3, keys::f2}).type("70\r\r").type("  ");
    s.keys({keys::f3, keys::f2}).type("07\r\r").type("c");
    // Text typed on row 24 while the status line is hidden stays under it later.
    s.keys({keys::pgDn, keys::end}).type(" x").keys({keys::pgDn});
    s.keys({keys::f3, keys::f6}).type("17\r\r");
    s.run();
    EXPECT_EQ(Scenario::cell(0, 0), 0x0761);
    EXPECT_EQ(Scenario::cell(0, 1), 0x0762);
    EXPECT_EQ(Scenario::cell(0, 2), 0x7020);
    EXPECT_EQ(Scenario::cell(0, 3), 0x7020);
    EXPECT_EQ(Scenario::cell(0, 4), 0x0763);
    EXPECT_EQ(Scenario::cell(0, 5), 0x1720);
    EXPECT_EQ(Scenario::cell(12, 40), 0x1720);
    EXPECT_EQ(Scenario::cell(23, 79), 0x1720);
    // Under the status line, in the copy: the space turned, the letter did not.
    EXPECT_EQ(Scenario::copyCell(24, 0), 0x1720);
    EXPECT_EQ(Scenario::copyCell(24, 1), 0x0778);
    EXPECT_EQ(Scenario::copyCell(24, 70), 0x1720);
    // The status line's spc field shows the new blank.
    EXPECT_EQ(Scenario::cell(24, 63), 0x1720);
}

TEST(SettingsPanel, ChangedBlankCharacterTakesOverTheScreenAndClearing) {
    Scenario s;
    s.skipTitle().type("ab").keys({keys::f3, keys::f4}).type(".\r");
    s.run();
    EXPECT_EQ(Scenario::cell(0, 0), 0x0761);
    EXPECT_EQ(Scenario::cell(0, 1), 0x0762);
    EXPECT_EQ(Scenario::cell(0, 2), 0x072E);
    EXPECT_EQ(Scenario::cell(23, 79), 0x072E);
    EXPECT_EQ(Scenario::cell(24, 63), 0x072E);

    Scenario cleared;
    cleared.skipTitle().type("ab").keys({keys::f3, keys::f4}).type(".\r");
    cleared.keys({keys::f9, keys::del});
    cleared.run();
    EXPECT_EQ(Scenario::cell(0, 0), 0x072E);
    EXPECT_EQ(Scenario::cell(0, 1), 0x072E);
}

TEST(SettingsPanel, LeavingWithoutChangeWritesTheScreenBackUnchanged) {
    Scenario s;
    s.skipTitle().type("x").keys({keys::f3, keys::f6}).type("\r").keys({keys::f4, keys::up});
    s.keys({keys::enter});
    s.run();
    EXPECT_EQ(Scenario::cell(0, 0), 0x0778);
    for (int col = 1; col < 80; ++col) EXPECT_EQ(Scenario::cell(0, col), 0x0720);
    EXPECT_EQ(Scenario::cell(24, 63), 0x0720);
}

// A loaded screen's most frequent Cell becomes the blank, whatever its character: the
// value line still shows it at column 29, closed by its bracket, and the row below stays
// clean.
TEST(SettingsPanel, BlankCharacterLineShowsAnyLoadedBlank) {
    for (std::uint8_t character : {std::uint8_t{0x00}, std::uint8_t{0x0A}}) {
        ScreenFile file(makeCell(character, 0x1F));
        Scenario s;
        s.keys({keys::f3});
        s.run({file.save()});
        SCOPED_TRACE(static_cast<int>(character));
        expectValueLine(19, std::string("BLANK CHARACTER   [") + static_cast<char>(character) + "]",
                        0x1F);
        EXPECT_EQ(Scenario::cell(19, 31), 0x0720);
        EXPECT_EQ(Scenario::cell(20, 0), 0x0720);
        expectValueLine(20, "BLANK COLOR       [1f]", 0x1F);
    }
}
