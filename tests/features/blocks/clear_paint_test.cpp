// Clearing a marked block with F9 and Del, painting it with F3, and marking with the
// status line hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_fixture.h"
#include "screen_file.h"

namespace {

const std::string clearPrompt =
    " Hit the DEL key  TO CONFIRM \"CLEAR MARKED AREA\" (any other key will cancel) ";

TEST(ClearBlock, F9AsksOnTheStatusRow) {
    Scenario s;
    runOnWords(s, {keys::f5, keys::right, keys::f9});
    EXPECT_EQ(clearPrompt.size(), 77u);
    EXPECT_EQ(s.rowText(24), clearPrompt + "   ");
    for (int col = 0; col < 77; ++col) EXPECT_EQ(s.attr(24, col), 0xCE) << col;
    EXPECT_TRUE(onlyMarked({0, 0, 0, 1}));
}

TEST(ClearBlock, AnyOtherKeyCancelsAndMarkingGoesOn) {
    Scenario cancelled;
    runOnWords(cancelled, {keys::f5, keys::right, keys::f9, keys::esc});
    // The whole line comes back, the insert/overwrite word with it.
    EXPECT_EQ(cancelled.text(24, 0, 79), statusLine("OVRWRT", " 0, 1", "45"));
    EXPECT_TRUE(onlyMarked({0, 0, 0, 1}));
    EXPECT_EQ(cancelled.text(0, 0, 10), "RED GREEN ");
    EXPECT_EQ(cancelled.cursorRow(), 0);
    EXPECT_EQ(cancelled.cursorCol(), 1);

    Scenario goesOn;
    runOnWords(goesOn, {keys::f5, keys::right, keys::f9, 'x', keys::right});
    EXPECT_TRUE(onlyMarked({0, 0, 0, 2}));
    EXPECT_EQ(goesOn.text(0, 0, 10), "RED GREEN ");
    EXPECT_EQ(goesOn.text(24, 44, 5), " 0, 2");
}

TEST(ClearBlock, DelClearsTheBlockOnTheScreenAndInTheCopy) {
    const std::vector<KeyCode> cleared = {keys::f5, keys::right, keys::down, keys::f9, keys::del};
    Scenario s;
    runOnWords(s, cleared);
    const char* rows[] = {"  D GREEN ", "  UE      ", "GOLD TAN  "};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(s.text(row, 0, 10), rows[row]);
        EXPECT_EQ(s.copyText(row, 0, 10), rows[row]);
    }
    EXPECT_EQ(s.cell(0, 0), 0x0720);
    EXPECT_EQ(s.copyCell(1, 1), 0x0720);
    EXPECT_TRUE(nothingMarked());
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 1);
    EXPECT_EQ(s.text(24, 0, 79), statusLine("OVRWRT", " 1, 1", "20"));

    // The cleared block is the remembered one.
    Scenario recalled;
    std::vector<KeyCode> script = cleared;
    script.insert(script.end(), {keys::home, keys::f5, keys::f5});
    runOnWords(recalled, script);
    EXPECT_TRUE(onlyMarked({0, 0, 1, 1}));
    EXPECT_EQ(recalled.cursorRow(), 1);
    EXPECT_EQ(recalled.cursorCol(), 1);
}

TEST(ClearBlock, AOneCellBlockClearsExactlyOneCell) {
    Scenario s;
    runOnWords(s,
               {keys::right, keys::right, keys::right, keys::right, keys::f5, keys::f9, keys::del});
    const char* rows[] = {"RED  REEN ", "BLUE      ", "GOLD TAN  ", "          "};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(s.text(row, 0, 10), rows[row]);
        EXPECT_EQ(s.copyText(row, 0, 10), rows[row]);
    }
    EXPECT_EQ(s.cell(0, 4), 0x0720);
    EXPECT_TRUE(nothingMarked());
}

// Words in four colours on a screen of spaces:
//   row 0  RED in 0x1E, GREEN in 0x8F
//   row 1  BLUE in 0x4F
std::string colouredWords(ScreenFile& file) {
    return file.put(0, 0, "RED", 0x1E).put(0, 4, "GREEN", 0x8F).put(1, 0, "BLUE", 0x4F).save();
}

TEST(PaintBlock, MarkingSwapsTheNibblesOfEachColour) {
    ScreenFile file(0x0720);
    Scenario s;
    s.keys({keys::f5, keys::right, keys::down, keys::f7, keys::right, keys::right, keys::right,
            keys::right});
    s.run({colouredWords(file)});
    // Carried onto GREEN: the block's own colours are shown marked, GREEN's are its own.
    EXPECT_EQ(s.text(0, 0, 9), "RED REEEN");
    EXPECT_EQ(s.text(1, 0, 6), "BLUEBL");
    EXPECT_EQ(s.attr(0, 4), 0xE1);
    EXPECT_EQ(s.attr(1, 5), 0xF4);
    EXPECT_EQ(s.attr(0, 6), 0x8F);

    Scenario green;
    green.keys({keys::right, keys::right, keys::right, keys::right, keys::f5, keys::right});
    green.run({colouredWords(file)});
    EXPECT_EQ(green.attr(0, 4), 0xF8);
    EXPECT_EQ(green.attr(0, 5), 0xF8);
    EXPECT_EQ(green.attr(0, 6), 0x8F);
}

// The character colour is set to 0x2A in the settings panel (F3, F2, "2a", Enter,
// Enter); then rows 0-1, columns 1-4 are marked and painted with F3.
const std::vector<KeyCode> paintInGreen = {
    keys::f3, keys::f2,    '2',         'a',         keys::enter, keys::enter, keys::right,
    keys::f5, keys::right, keys::right, keys::right, keys::down,  keys::f3};

TEST(PaintBlock, F3GivesEveryCellTheCharacterColour) {
    ScreenFile file(0x0720);
    Scenario s;
    for (KeyCode k : paintInGreen) s.host.key(k);
    s.run({colouredWords(file)});
    EXPECT_EQ(s.text(0, 0, 9), "RED GREEN");
    EXPECT_EQ(s.text(1, 0, 5), "BLUE ");
    const int painted[2][6] = {{0x1E, 0x2A, 0x2A, 0x2A, 0x2A, 0x8F},
                               {0x4F, 0x2A, 0x2A, 0x2A, 0x2A, 0x07}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) EXPECT_EQ(s.attr(row, col), painted[row][col]) << col;
    }
    EXPECT_EQ(s.text(24, 33, 6), "OVRWRT");
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 4);

    // The painted block is the remembered one.
    Scenario recalled;
    for (KeyCode k : paintInGreen) recalled.host.key(k);
    recalled.keys({keys::home, keys::f5, keys::f5});
    recalled.run({colouredWords(file)});
    for (int row = 0; row < 2; ++row) {
        for (int col = 1; col < 5; ++col) EXPECT_EQ(recalled.attr(row, col), 0xA2) << col;
    }
    EXPECT_EQ(recalled.attr(0, 0), 0x1E);
    EXPECT_EQ(recalled.attr(0, 5), 0x8F);
    EXPECT_EQ(recalled.cursorRow(), 1);
    EXPECT_EQ(recalled.cursorCol(), 4);
}

// A loaded screen's most frequent Cell becomes the blank Cell: here a blue shade.
TEST(ClearBlock, ClearingAndMovingLeaveTheBlankCell) {
    ScreenFile file(0x1FB0);
    file.put(0, 0, "RED", 0x1E);
    Scenario cleared;
    cleared.keys({keys::right, keys::f5, keys::f9, keys::del});
    cleared.run({file.save()});
    EXPECT_EQ(cleared.cell(0, 0), 0x1E52);
    EXPECT_EQ(cleared.cell(0, 1), 0x1FB0);
    EXPECT_EQ(cleared.copyCell(0, 1), 0x1FB0);
    EXPECT_EQ(cleared.cell(0, 2), 0x1E44);

    Scenario moved;
    moved.keys({keys::f5, keys::right, keys::right, keys::f8, keys::down, keys::enter});
    moved.run({file.save()});
    for (int col = 0; col < 3; ++col) EXPECT_EQ(moved.cell(0, col), 0x1FB0) << col;
    EXPECT_EQ(moved.text(1, 0, 3), "RED");
    EXPECT_EQ(moved.attr(1, 0), 0x1E);
}

struct HiddenCase {
    const char* name;
    std::vector<KeyCode> keys;  // after the status line was hidden and the block marked
    Rect marked;
};

// With the status line hidden row 24 is part of the work screen: it stays blank, and F9
// does nothing (the Right after it still stretches the block).
TEST(HiddenStatusLine, NoBlockWordsAndNoClear) {
    const HiddenCase cases[] = {
        {"marking", {}, {0, 0, 0, 1}},
        {"F9 ignored", {keys::f9, keys::right}, {0, 0, 0, 2}},
        {"F9 and Del ignored", {keys::f9, keys::del, keys::f6}, {-1, -1, -1, -1}},
        {"copying", {keys::f7, keys::down}, {1, 0, 1, 1}},
        {"moving", {keys::f8, keys::down}, {1, 0, 1, 1}},
        {"dropped", {keys::f8, keys::down, keys::enter}, {-1, -1, -1, -1}},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        std::vector<KeyCode> script = {keys::pgDn, keys::f5, keys::right};
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        runOnWords(s, script);
        EXPECT_EQ(s.rowText(24), std::string(80, ' '));
        EXPECT_TRUE(onlyMarked(c.marked, 0, 24));
    }
}

}  // namespace
