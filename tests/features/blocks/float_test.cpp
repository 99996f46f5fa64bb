// Copying and moving a marked block: it floats one cell per key, the cells it uncovers
// come back, and the drop leaves it in place and remembers it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_fixture.h"

namespace {

// Drives marking, copying and moving from the keyboard and compares the screen after the last key.
// F5 and the arrows mark, F7 or F8 makes the block float, the arrows then carry it, and Enter, F6
// or a second F8 drops it. Key lists are put together from shorter ones, and check runs a list
// from the start in a fresh Scenario. The screen of the last run stays readable afterwards through
// the static Scenario calls.
std::vector<KeyCode> joined(std::vector<KeyCode> first, const std::vector<KeyCode>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Parentheses pick the count-and-value constructor; in braces n and key would be taken as two
// elements.
std::vector<KeyCode> times(int n, KeyCode key) {
    return std::vector<KeyCode>(n, key);
}

struct FloatCase {
    const char* name;
    std::vector<KeyCode> keys;      // after the words are typed
    std::vector<const char*> rows;  // rows 0.. as expected, 12 characters each
    Rect marked;                    // {-1...} when nothing should be marked
    int cursorRow, cursorCol;
};

void check(const FloatCase& c) {
    SCOPED_TRACE(c.name);
    Scenario s;
    runOnWords(s, c.keys);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
        EXPECT_EQ(s.text(static_cast<int>(row), 0, 12), c.rows[row]) << "row " << row;
    }
    EXPECT_TRUE(onlyMarked(c.marked));
    EXPECT_EQ(s.cursorRow(), c.cursorRow);
    EXPECT_EQ(s.cursorCol(), c.cursorCol);
}

// Its bottom lies above row 0, so no cell counts as inside it and onlyMarked expects a plain
// screen.
constexpr Rect none = {-1, -1, -1, -1};

// RED, row 0 columns 0-2, carried right across GREEN and back over its own place.
const std::vector<KeyCode> markRed = {keys::f5, keys::right, keys::right};
const std::vector<KeyCode> there = joined(times(4, keys::right), {});
const std::vector<KeyCode> across = times(8, keys::right);
// The net movement is zero, but GREEN has been covered and uncovered on the way. It must stay
// below across, since these vectors are built in order of definition.
const std::vector<KeyCode> back = joined(across, times(8, keys::left));

TEST(FloatBlock, ACopyLeavesTheTextItPassesAsItWas) {
    // Cells under the block are covered, not lost. Eight steps right put RED on columns 8-10,
    // hiding just the N of GREEN; the letters hidden earlier have already come back. At column 0 a
    // further Left does nothing.
    const std::vector<KeyCode> copy = joined(markRed, {keys::f7});
    const FloatCase cases[] = {
        {"onto GREEN", joined(copy, there), {"RED REDEN   ", "BLUE        "}, {0, 4, 0, 6}, 0, 6},
        {"past GREEN",
         joined(copy, across),
         {"RED GREERED ", "BLUE        "},
         {0, 8, 0, 10},
         0,
         10},
        {"back home, and no further",
         joined(copy, joined(back, {keys::left})),
         {"RED GREEN   ", "BLUE        "},
         {0, 0, 0, 2},
         0,
         2},
        {"down over BLUE",
         joined(copy, joined(back, {keys::down})),
         {"RED GREEN   ", "REDE        ", "GOLD TAN    "},
         {1, 0, 1, 2},
         1,
         2},
        {"down and up again: as before, still floating",
         joined(copy, joined(back, {keys::down, keys::up})),
         {"RED GREEN   ", "BLUE        ", "GOLD TAN    "},
         {0, 0, 0, 2},
         0,
         2},
        {"dropped on BLUE: two instances",
         joined(copy, joined(back, {keys::down, keys::enter})),
         {"RED GREEN   ", "REDE        ", "GOLD TAN    "},
         none,
         1,
         2},
    };
    for (const FloatCase& c : cases) check(c);
}

TEST(FloatBlock, AMoveLeavesBlanksBehind) {
    // The old place turns blank as soon as the block leaves it, and it stays blank even after a
    // return: three steps on from home give blanks in columns 0-2 and RED in 3-5, not a second
    // RED.
    const std::vector<KeyCode> move = joined(markRed, {keys::f8});
    const FloatCase cases[] = {
        {"onto GREEN", joined(move, there), {"    REDEN   "}, {0, 4, 0, 6}, 0, 6},
        {"past GREEN", joined(move, across), {"    GREERED "}, {0, 8, 0, 10}, 0, 10},
        {"back home", joined(move, back), {"RED GREEN   "}, {0, 0, 0, 2}, 0, 2},
        {"on from home: blanks where it was",
         joined(move, joined(back, times(3, keys::right))),
         {"   REDEEN   "},
         {0, 3, 0, 5},
         0,
         5},
        {"dropped",
         joined(move, joined(back, {keys::right, keys::right, keys::right, keys::f6})),
         {"   REDEEN   "},
         none,
         0,
         5},
    };
    for (const FloatCase& c : cases) check(c);
}

TEST(FloatBlock, TheCopyKeepsTheBlanksOfAMoveAfterTheDrop) {
    Scenario s;
    runOnWords(s, joined(markRed, {keys::f8, keys::right, keys::enter}));
    EXPECT_EQ(s.text(0, 0, 10), " REDGREEN ");
    // The copy has lost RED at columns 0-2 but does not show it at its new place, columns 1-3,
    // although the screen does.
    EXPECT_EQ(s.copyText(0, 0, 10), "    GREEN ");
}

// Rows 0-2, columns 0-3 ("RED ", "BLUE", "GOLD"): each row lands one row further while
// the others are still to be moved.
TEST(FloatBlock, TallBlocksMoveUpAndDownWhole) {
    const std::vector<KeyCode> move = {keys::f5,   keys::right, keys::right, keys::right,
                                       keys::down, keys::down,  keys::f8};
    // Moving down one row puts each block row where the next one lay, so all three must survive
    // the overlap: RED lands on row 1, BLUE on row 2 and GOLD on row 3. TAN, in columns 5-7, is
    // outside the block and stays put.
    const FloatCase cases[] = {
        {"down",
         joined(move, {keys::down}),
         {"    GREEN   ", "RED         ", "BLUE TAN    ", "GOLD        "},
         {1, 0, 3, 3},
         3,
         3},
        {"down and up",
         joined(move, {keys::down, keys::up}),
         {"RED GREEN   ", "BLUE        ", "GOLD TAN    ", "            "},
         {0, 0, 2, 3},
         2,
         3},
        {"down twice and dropped",
         joined(move, {keys::down, keys::down, keys::enter}),
         {"    GREEN   ", "            ", "RED  TAN    ", "BLUE        ", "GOLD        "},
         none,
         4,
         3},
    };
    for (const FloatCase& c : cases) check(c);
}

// All of "RED GREEN" (columns 0-8): its old and new places overlap in all but one column.
TEST(FloatBlock, WideBlocksMoveLeftAndRightWhole) {
    const std::vector<KeyCode> mark = joined({keys::f5}, times(8, keys::right));
    // One step right uncovers column 0 alone. A copy shows its original R there, giving RRED
    // GREEN, while a move shows a blank.
    const FloatCase cases[] = {
        {"copy right", joined(mark, {keys::f7, keys::right}), {"RRED GREEN  "}, {0, 1, 0, 9}, 0, 9},
        {"copy right and left",
         joined(mark, {keys::f7, keys::right, keys::left}),
         {"RED GREEN   "},
         {0, 0, 0, 8},
         0,
         8},
        {"move right", joined(mark, {keys::f8, keys::right}), {" RED GREEN  "}, {0, 1, 0, 9}, 0, 9},
        {"move right twice and left",
         joined(mark, {keys::f8, keys::right, keys::right, keys::left}),
         {" RED GREEN  "},
         {0, 1, 0, 9},
         0,
         9},
    };
    for (const FloatCase& c : cases) check(c);
}

TEST(FloatBlock, EnterAtOnceChangesNothing) {
    // Even a move is expected to leave the text whole, since the block is dropped on the very
    // cells it blanked.
    for (KeyCode carry : {keys::f7, keys::f8}) {
        check({carry == keys::f7 ? "copy" : "move",
               {keys::down, keys::f5, keys::right, keys::down, carry, keys::enter},
               {"RED GREEN   ", "BLUE        ", "GOLD TAN    ", "            "},
               none,
               2,
               1});
        // The Scenario inside check is gone by now, but its screen is not. This has to be read
        // before another run replaces it; 4f is the O of GOLD under the cursor.
        EXPECT_EQ(Scenario::text(24, 0, 79), statusLine("OVRWRT", " 2, 1", "4f"));
    }
}

TEST(FloatBlock, ABlockAsWideAsTheScreenMovesOnlyUpAndDown) {
    // Columns 0-79 leave no room on either side, so Right and Left must both be ignored.
    const std::vector<KeyCode> copy = joined(joined({keys::down, keys::f5}, times(79, keys::right)),
                                             {keys::f7, keys::right, keys::left});
    check({"stuck sideways",
           copy,
           {"RED GREEN   ", "BLUE        ", "GOLD TAN    "},
           {1, 0, 1, 79},
           1,
           79});
    check({"down and dropped",
           joined(copy, {keys::down, keys::enter}),
           {"RED GREEN   ", "BLUE        ", "BLUE        "},
           none,
           2,
           79});
    // The comparison in check stops after 12 characters; this one covers the whole row, which the
    // block's blanks have overwritten too.
    EXPECT_EQ(Scenario::rowText(2), "BLUE" + std::string(76, ' '));
}

TEST(FloatBlock, ABlockAsTallAsTheEditableRowsMovesOnlySideways) {
    const std::vector<KeyCode> move =
        joined(joined({keys::f5}, times(23, keys::down)), {keys::f8, keys::up, keys::down});
    check({"stuck up and down", move, {"RED GREEN   ", "BLUE        "}, {0, 0, 23, 0}, 23, 0});
    // The block fills column 0 down to row 23, so an intact start of row 24 shows that it did not
    // spill over.
    EXPECT_EQ(Scenario::text(24, 0, 33), "F1-help  file[               ]  [");
    EXPECT_EQ(Scenario::text(24, 33, 6), "MOVE\x1D\x12");

    // Column 0 moves onto column 1: R replaces the E of RED and leaves a blank behind, giving "
    // RD".
    check({"right and dropped",
           joined(move, {keys::right, keys::enter}),
           {" RD GREEN   ", " BUE        ", " GLD TAN    ", "            "},
           none,
           23,
           1});
    EXPECT_EQ(Scenario::text(24, 0, 79), statusLine("OVRWRT", "23, 1", "20"));
}

TEST(FloatBlock, WithTheStatusLineHiddenTheBlockMayTakeEveryRow) {
    Scenario s;
    runOnWords(s, joined(joined({keys::pgDn, keys::f5}, times(24, keys::down)),
                         {keys::f7, keys::down, keys::up}));
    // Row 24 is passed explicitly because onlyMarked stops at row 23 by default.
    EXPECT_TRUE(onlyMarked({0, 0, 24, 0}, 0, 24));
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.rowText(24), std::string(80, ' '));  // no COPY on a hidden status line
}

// Marked from row 1, column 3 up and left, so the anchor is the bottom right corner;
// after the drop F5 recalls the block at its new place with the same corners.
TEST(FloatBlock, F5RecallsTheDroppedBlockAtItsNewPlace) {
    // F5 at 1,3, then Up and Left, marks rows 0-1, columns 2-3, holding "D " and "UE". Three steps
    // right and two down bring the block to rows 2-3, columns 5-6, with the cursor on its top left
    // corner at 2,5.
    const std::vector<KeyCode> carried = {
        keys::down, keys::right, keys::right, keys::right, keys::f5,   keys::up,   keys::left,
        keys::f7,   keys::right, keys::right, keys::right, keys::down, keys::down, keys::enter};
    check({"dropped",
           carried,
           {"RED GREEN   ", "BLUE        ", "GOLD D N    ", "     UE     "},
           none,
           2,
           5});
    // Home takes the cursor away first, so finding it at 2,5 again shows that the recall restores
    // it.
    const std::vector<KeyCode> recalled = joined(carried, {keys::home, keys::f5, keys::f5});
    check({"recalled",
           recalled,
           {"RED GREEN   ", "BLUE        ", "GOLD D N    "},
           {2, 5, 3, 6},
           2,
           5});
    // The cursor's corner moves; the anchor stays bottom right.
    check({"shrunk towards the anchor",
           joined(recalled, {keys::down, keys::right}),
           {"RED GREEN   "},
           {3, 6, 3, 6},
           3,
           6});
}

TEST(FloatBlock, AMovedBlockIsRecalledAtItsNewPlaceToo) {
    // RE and BL leave rows 0-1 for rows 1-2, columns 2-3. RE lands beside the cells BL has just
    // left, hence "  RE". The second F8 is the drop.
    const std::vector<KeyCode> moved = {keys::f5,    keys::right, keys::down, keys::f8,
                                        keys::right, keys::right, keys::down, keys::f8};
    check({"dropped", moved, {"  D GREEN   ", "  RE        ", "GOBL TAN    "}, none, 2, 3});
    check({"recalled",
           joined(moved, {keys::home, keys::f5, keys::f5}),
           {"  D GREEN   ", "  RE        ", "GOBL TAN    "},
           {1, 2, 2, 3},
           2,
           3});
}

// A block remembered while the status line was hidden reaches row 24. Once the line is
// back there, F5 recalls only the block's part on the editable rows, and carrying it
// never drags the status line along.
TEST(FloatBlock, ARecalledBlockStaysOffTheStatusLine) {
    // AB, CD and EF go to rows 22, 23 and 24. Marking starts at 24,1 and runs up to 22,0, F6 ends
    // it, and the last PgDn brings the status line back over EF.
    const std::vector<KeyCode> remembered = {
        keys::pgDn, keys::end, keys::up,    keys::up, 'A',       'B',        keys::enter,
        'C',        'D',       keys::enter, 'E',      'F',       keys::left, keys::f5,
        keys::left, keys::up,  keys::up,    keys::f6, keys::pgDn};
    const std::vector<KeyCode> recalled = joined(remembered, {keys::f5, keys::f5});
    Scenario s;
    runOnWords(s, recalled);
    EXPECT_TRUE(onlyMarked({22, 0, 23, 1}));
    EXPECT_EQ(s.cursorRow(), 22);
    EXPECT_EQ(s.cursorCol(), 0);
    EXPECT_EQ(s.text(24, 0, 33), "F1-help  file[               ]  [");
    // onlyMarked did not look at row 24, so its colour is checked here.
    EXPECT_EQ(s.attr(24, 0), 0x07);

    Scenario carried;
    // Two rows are carried, not three: AB and CD land on rows 21-22, and row 23 shows its own CD
    // again.
    runOnWords(carried, joined(recalled, {keys::f7, keys::up, keys::enter}));
    EXPECT_EQ(carried.text(21, 0, 3), "AB ");
    EXPECT_EQ(carried.text(22, 0, 3), "CD ");
    EXPECT_EQ(carried.text(23, 0, 3), "CD ");
    EXPECT_EQ(carried.text(24, 0, 79), statusLine("OVRWRT", "21, 0", "41"));
    EXPECT_TRUE(nothingMarked());

    // What lies under the status line is still there when the line is hidden again.
    Scenario hidden;
    runOnWords(hidden, joined(recalled, {keys::f7, keys::up, keys::enter, keys::pgDn}));
    EXPECT_EQ(hidden.text(24, 0, 3), "EF ");
}

}  // namespace
