// Typing, line drawing and the editing keys, as the user sees them on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "scenario.h"

namespace {

using namespace keys;

// Drawn clockwise from the top left. The first corner keeps the cursor moving right, and each
// later corner turns it, so no cursor keys are needed between sides. The last alt1 fills (1, 0)
// and steps up to (0, 0), closing the box.
const std::initializer_list<KeyCode> boxKeys = {altQ, alt2, alt2, altE, alt1,
                                                altC, alt2, alt2, altZ, alt1};

// The cursor back at (0, 0) with the arrow pointing up shows that all three turns were made, which
// the glyphs alone would not prove.
TEST(LineDrawing, ClosedBoxInOnePass) {
    Scenario s;
    s.skipTitle().keys(boxKeys);
    s.run();
    EXPECT_EQ(s.text(0, 0, 5), "\xDA\xC4\xC4\xBF ");
    EXPECT_EQ(s.text(1, 0, 5), "\xB3  \xB3 ");
    EXPECT_EQ(s.text(2, 0, 5), "\xC0\xC4\xC4\xD9 ");
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);
    EXPECT_EQ(s.ch(24, 70), 0x18);  // the direction arrow points up
}

// The same keys must give the same shape in style 3: F2 changes the glyphs, not how the corners
// turn.
TEST(LineDrawing, DoubleLineBoxAfterThreeStyleChanges) {
    Scenario s;
    s.skipTitle().keys({f2, f2, f2}).keys(boxKeys);
    s.run();
    EXPECT_EQ(s.text(0, 0, 4), "\xC9\xCD\xCD\xBB");
    EXPECT_EQ(s.text(1, 0, 4), "\xBA  \xBA");
    EXPECT_EQ(s.text(2, 0, 4), "\xC8\xCD\xCD\xBC");
    EXPECT_EQ(s.ch(24, 77), 0xCE);  // the style sample is the double cross
}

TEST(LineDrawing, CornerKeysTurnByTheDirectionTheyArriveIn) {
    // The corner is typed at (5, 5) and the cursor then steps in the new direction.
    enum { r = 0, d = 1, l = 2, u = 3 };
    // These three tables and the columns of after share the enum's order, which is also the order
    // F4 turns in. Reordering one of them means reordering all.
    const std::uint8_t arrows[] = {0x1A, 0x19, 0x1B, 0x18};
    const int rowStep[] = {0, 1, 0, -1};
    const int colStep[] = {1, 0, -1, 0};
    struct Case {
        KeyCode key;
        std::uint8_t glyph;
        int after[4];  // the new direction, by arriving direction r, d, l, u
    };
    // Each corner joins two sides, so it can only be left along one of them. altQ joins right and
    // down: arriving leftwards it leaves down, arriving upwards it leaves right.
    const Case cases[] = {
        {altQ, 0xDA, {r, d, d, r}},
        {altE, 0xBF, {d, d, l, l}},
        {altZ, 0xC0, {r, r, u, u}},
        {altC, 0xD9, {u, l, l, u}},
    };
    // A new Scenario for each of the 16 pairs starts again at (0, 0) heading right. For altQ with
    // arriving 3, three F4 turn to up, the glyph lands on (5, 5) and the cursor ends on (5, 6)
    // with arrow 0x1A.
    for (const auto& c : cases) {
        for (int arriving = 0; arriving < 4; ++arriving) {
            Scenario s;
            s.skipTitle().keys({down, down, down, down, down, right, right, right, right, right});
            for (int i = 0; i < arriving; ++i) s.keys({f4});
            s.keys({c.key});
            s.run();
            const int leaving = c.after[arriving];
            EXPECT_EQ(s.ch(5, 5), c.glyph) << std::hex << c.key << " arriving " << arriving;
            EXPECT_EQ(s.ch(24, 70), arrows[leaving]) << std::hex << c.key << " " << arriving;
            EXPECT_EQ(s.cursorRow(), 5 + rowStep[leaving]) << std::hex << c.key << " " << arriving;
            EXPECT_EQ(s.cursorCol(), 5 + colStep[leaving]) << std::hex << c.key << " " << arriving;
        }
    }
}

TEST(LineDrawing, StylesFollowInOrderAndWrap) {
    // Alt-S types the cross of the current style; F2 steps 0, 1, 2, 3, 0.
    Scenario s;
    s.skipTitle().keys({altS, f2, altS, f2, altS, f2, altS, f2, altS});
    s.run();
    EXPECT_EQ(s.text(0, 0, 5), "\xC5\xD7\xD8\xCE\xC5");
}

struct ExtendedKeyCase {
    KeyCode key;
    std::uint8_t typed;
};

TEST(Typing, ExtendedKeysWithoutDrawingCharacterTypeTheirScanCode) {
    // 'w' is 0x77, the scan code of Ctrl-Home. altR and altY give block glyphs instead, which the
    // line style does not change either.
    const ExtendedKeyCase cases[] = {{f6, 0x40},   {altP, 0x19}, {ctrlHome, 'w'},
                                     {altR, 0xDB}, {altY, 0xB0}, {0x0082, 0x82}};
    for (const auto& c : cases) {
        Scenario s;
        s.skipTitle().keys({f2, f2, c.key});  // style 2 must not matter for these
        s.run();
        EXPECT_EQ(s.ch(0, 0), c.typed) << std::hex << c.key;
    }
}

// Esc, Ctrl-C, Tab and Ctrl-Z each fill one cell: none cancels, ends input or jumps to a tab stop
// while typing.
TEST(Typing, ControlCharactersAndEscAreTypedAsGlyphs) {
    Scenario s;
    s.skipTitle().keys({0x1B, 0x03, 0x09, 0x1A});
    s.run();
    EXPECT_EQ(s.text(0, 0, 4), "\x1B\x03\x09\x1A");
}

// All three letters land in column 79, each over the one before. The blank in column 78 shows that
// nothing was pushed left.
TEST(Typing, OverwriteStaysInColumn79) {
    Scenario s;
    s.skipTitle().keys({ctrlRight}).type("abc");
    s.run();
    EXPECT_EQ(s.ch(0, 79), 'c');
    EXPECT_EQ(s.ch(0, 78), ' ');
    EXPECT_EQ(s.cursorCol(), 79);
}

// end puts the cursor on row 23, so x and y both land there and y remains.
TEST(Typing, DownwardsStopsOnTheLastEditableRow) {
    Scenario s;
    s.skipTitle().keys({f4, end}).type("xy");
    s.run();
    EXPECT_EQ(s.ch(23, 0), 'y');
    EXPECT_EQ(s.ch(24, 0), 'F');  // the status line is untouched
    EXPECT_EQ(s.cursorRow(), 23);
}

TEST(Typing, LeftAndUpDirectionsStopAtTheEdge) {
    Scenario s;
    // The direction outlasts cursor movement: two F4 turn from right to left, and the single one
    // later goes on from left to up.
    s.skipTitle().keys({right, right, f4, f4}).type("abcd").keys({down, down, f4}).type("xyz");
    s.run();
    // Leftwards from column 2: a, b, then c and d both land in column 0.
    EXPECT_EQ(s.text(0, 1, 2), "ba");
    // Upwards from row 2: x, y, then z lands on row 0 over the d.
    EXPECT_EQ(s.ch(2, 0), 'x');
    EXPECT_EQ(s.ch(1, 0), 'y');
    EXPECT_EQ(s.ch(0, 0), 'z');
    EXPECT_EQ(s.cursorRow(), 0);
}

TEST(Typing, InsertModeWithDirectionDownPushesEachRow) {
    Scenario s;
    // home goes to the top left corner, so the down after it reaches row 1 whatever row the cursor
    // was on.
    s.skipTitle().type("ab").keys({down, home, down, ctrlLeft}).type("cd");
    // X shifts "ab" one cell right and the cursor steps down to (1, 0), where Y does the same to
    // "cd". An insertion moves only its own row.
    s.keys({home, ins, f4}).type("XY");
    s.run();
    EXPECT_EQ(s.text(0, 0, 3), "Xab");
    EXPECT_EQ(s.text(1, 0, 3), "Ycd");
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.text(24, 33, 6), "INSERT");
}

// Nothing lies to the right of column 79 to be pushed, so q simply takes the place of z. The a in
// column 0 shows that the rest of the row stays put.
TEST(Typing, InsertInColumn79ReplacesOnlyThatCell) {
    Scenario s;
    s.skipTitle().keys({ctrlRight}).type("z").keys({ctrlLeft}).type("a").keys({ctrlRight, ins});
    s.type("q");
    s.run();
    EXPECT_EQ(s.ch(0, 79), 'q');
    EXPECT_EQ(s.ch(0, 0), 'a');
}

TEST(EditingKeys, BackspaceInOverwriteModeOnlyMovesLeft) {
    Scenario s;
    s.skipTitle().type("abc").keys({backspace});
    s.run();
    EXPECT_EQ(s.text(0, 0, 3), "abc");
    EXPECT_EQ(s.cursorCol(), 2);
}

// From column 4 two steps left reach column 2. Backspace then removes the b in column 1, and c and
// d close the gap.
TEST(EditingKeys, BackspaceInInsertModeDeletesLeftAndPullsTheRow) {
    Scenario s;
    s.skipTitle().type("abcd").keys({left, left, ins, backspace});
    s.run();
    EXPECT_EQ(s.text(0, 0, 4), "acd ");
    EXPECT_EQ(s.cursorCol(), 1);
}

// Insert mode is switched on because only there does backspace delete; in overwrite mode the
// unchanged text would prove nothing.
TEST(EditingKeys, BackspaceInColumn0DoesNothing) {
    Scenario s;
    s.skipTitle().type("ab").keys({ctrlLeft, ins, backspace});
    s.run();
    EXPECT_EQ(s.text(0, 0, 2), "ab");
    EXPECT_EQ(s.cursorCol(), 0);
}

// The z at the far end shows that the pull covers the whole row, not just the word at the cursor.
// Del works here without insert mode.
TEST(EditingKeys, DelPullsTheRowLeftAndBlanksColumn79) {
    Scenario s;
    s.skipTitle().type("abc").keys({ctrlRight}).type("z").keys({ctrlLeft, del});
    s.run();
    EXPECT_EQ(s.text(0, 0, 3), "bc ");
    EXPECT_EQ(s.ch(0, 78), 'z');
    EXPECT_EQ(s.ch(0, 79), ' ');
    EXPECT_EQ(s.cursorCol(), 0);
}

TEST(EditingKeys, DelInColumn79BlanksThatCell) {
    Scenario s;
    s.skipTitle().keys({ctrlRight}).type("z").keys({del});
    s.run();
    EXPECT_EQ(s.ch(0, 79), ' ');
    EXPECT_EQ(s.cursorCol(), 79);
}

TEST(EditingKeys, EnterGoesToColumn0OfTheNextRowAndStopsOnTheLast) {
    Scenario s;
    s.skipTitle().type("abc").keys({enter});
    s.run();
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 0);

    // On the last editable row it goes to column 0 of that row, whatever the placement.
    const std::pair<std::vector<KeyCode>, int> lastRows[] = {
        {{end}, 23}, {{pgDn, end}, 24}, {{pgUp, end}, 24}};
    // With pgDn or pgUp before it, end reaches row 24, so the last editable row depends on the
    // placement. Enter must return to column 0 there without moving to another row.
    for (const auto& [placement, row] : lastRows) {
        Scenario last;
        last.skipTitle();
        for (KeyCode k : placement) last.keys({k});
        last.type("abc").keys({enter});
        last.run();
        EXPECT_EQ(last.cursorRow(), row);
        EXPECT_EQ(last.cursorCol(), 0);
    }
}

}  // namespace
