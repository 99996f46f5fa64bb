// Blocks by the mouse: a drag in the editor marks from the press to the pointer, the
// block keys then act as after F5; a drag carries a floating block, and only the keys
// drop it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block_fixture.h"

namespace {

// Queues mouse events and keys on a scripted session, runs it over three rows of typed words and
// compares the final screen. A press fixes a place, and the drags after it either stretch a
// marking or carry a block, depending on whether F7 or F8 has made one float. The release changes
// nothing by itself. The script must be complete before run is called, and the expected state is
// the one after its last event.
constexpr Rect none = {-1, -1, -1, -1};

struct DragCase {
    const char* name;
    std::function<void(Scenario&)> script;  // after the words are typed
    Rect marked;
    int cursorRow, cursorCol;
    bool marking;  // still marking: the mode field shows MARK
};

void check(const DragCase& c) {
    SCOPED_TRACE(c.name);
    Scenario s;
    // The words leave the cursor at row 0, column 0, so a case in which the mouse does nothing
    // expects it still there.
    typeWords(s.skipTitle());
    c.script(s);
    s.run();
    EXPECT_TRUE(onlyMarked(c.marked));
    EXPECT_EQ(s.cursorRow(), c.cursorRow);
    EXPECT_EQ(s.cursorCol(), c.cursorCol);
    EXPECT_EQ(s.text(24, 33, 4), c.marking ? "MARK" : "OVRW");
    EXPECT_EQ(s.text(0, 0, 9), "RED GREEN");  // marking changes no character
}

TEST(DragBlock, ADragMarksFromThePressToThePointer) {
    // The press is the anchor and the cursor the opposite corner, whichever way the drag goes:
    // from 2,6 to 0,1 marks rows 0-2, columns 1-6, with the cursor at 0,1. The anchor holds while
    // marking lasts, so a second press at 9,9 leaves it at 1,2, and the drag to 3,0 gives rows
    // 1-3, columns 0-2. Places outside the editable rows are clamped to row 23 and column 79.
    const DragCase cases[] = {
        {"down and right",
         [](Scenario& s) { s.press(1, 2).dragTo(2, 3).dragTo(2, 5); },
         {1, 2, 2, 5},
         2,
         5,
         true},
        {"up and left of the press",
         [](Scenario& s) { s.press(2, 6).dragTo(0, 1); },
         {0, 1, 2, 6},
         0,
         1,
         true},
        {"back toward the press",
         [](Scenario& s) { s.press(1, 2).dragTo(2, 5).dragTo(1, 3); },
         {1, 2, 1, 3},
         1,
         3,
         true},
        {"the release leaves the block marked",
         [](Scenario& s) { s.press(1, 2).dragTo(2, 5).release(2, 5); },
         {1, 2, 2, 5},
         2,
         5,
         true},
        {"onto the status line and past the right edge: the editable rows only",
         [](Scenario& s) { s.press(20, 70).dragTo(24, 75).dragTo(30, 200); },
         {20, 70, 23, 79},
         23,
         79,
         true},
        {"a later drag while marking stretches the same block",
         [](Scenario& s) { s.press(1, 2).dragTo(1, 4).release(1, 4).press(9, 9).dragTo(3, 0); },
         {1, 0, 3, 2},
         3,
         0,
         true},
        {"a drag stretches a block that F5 began",
         [](Scenario& s) { s.keys({keys::f5}).dragTo(2, 3); },
         {0, 0, 2, 3},
         2,
         3,
         true},
        {"from a press on the status line: nothing",
         [](Scenario& s) { s.press(24, 5).dragTo(20, 5).release(20, 5); }, none, 0, 0, false},
        {"after the release, without a new press: only the click",
         [](Scenario& s) { s.click(1, 1).dragTo(3, 3); }, none, 1, 1, false},
        {"with the right button: nothing",
         [](Scenario& s) {
             // Raw events carry the button, which press and dragTo do not take. The cursor is
             // expected to stay at 0,0, so this press does not even act as a click.
             s.mouse({MouseEvent::Action::press, 3, 1, 1, 0});
             s.mouse({MouseEvent::Action::drag, 3, 3, 3, 0});
         },
         none, 0, 0, false},
        {"F6 ends it as it ends any marking",
         [](Scenario& s) { s.press(1, 2).dragTo(2, 5).keys({keys::f6}); }, none, 2, 5, false},
    };
    for (const DragCase& c : cases) check(c);
}

TEST(DragBlock, TheBlockKeysActOnADraggedBlock) {
    // F9 and Del clear it (the status line asks first).
    Scenario s;
    typeWords(s.skipTitle()).press(0, 2).dragTo(2, 5).keys({keys::f9});
    s.keys({keys::del}).run();
    EXPECT_EQ(s.text(0, 0, 9), "RE    EEN");
    EXPECT_EQ(s.text(1, 0, 6), "BL    ");
    EXPECT_EQ(s.text(2, 0, 8), "GO    AN");
    EXPECT_TRUE(nothingMarked());
    // F5 afterwards recalls it: the clear remembered it.
    Scenario r;
    // F6 ends the marking and leaves the rectangle to be recalled. Of the two F5 presses the first
    // starts a new block and the second swaps in the remembered one.
    typeWords(r.skipTitle()).press(0, 2).dragTo(2, 5).keys({keys::f6, keys::f5, keys::f5}).run();
    EXPECT_TRUE(onlyMarked({0, 2, 2, 5}));

    // F3 paints it in the character colour.
    Scenario p;
    // The colour has to be set before the press: F3 opens the settings while nothing is marked,
    // but paints once a block is.
    typeWords(p.skipTitle()).keys({keys::f3, keys::f2}).type("1e\r").keys({keys::esc});
    p.press(1, 1).dragTo(2, 2).keys({keys::f3}).run();
    for (int row = 0; row <= 2; ++row) {
        for (int col = 0; col <= 3; ++col) {
            // The loops reach one cell past the block above, left and right, where the typing
            // colour must survive.
            const bool inside = row >= 1 && col >= 1 && col <= 2;
            EXPECT_EQ(p.attr(row, col), inside ? 0x1E : 0x07) << row << "," << col;
        }
    }

    // The drag and what the block keys did with it are one undo step.
    Scenario u;
    typeWords(u.skipTitle()).press(0, 2).dragTo(2, 5).keys({keys::f9, keys::del});
    u.keys({keys::altBackspace}).run();
    EXPECT_EQ(u.text(0, 0, 9), "RED GREEN");
    EXPECT_EQ(u.text(2, 0, 8), "GOLD TAN");
    EXPECT_TRUE(nothingMarked());
    EXPECT_EQ(u.cursorRow(), 0);  // where the press put it: a click is no step of its own
    EXPECT_EQ(u.cursorCol(), 2);
}

struct CarryCase {
    const char* name;
    std::function<void(Scenario&)> script;  // after the words are typed
    std::vector<const char*> rows;          // rows 0.. as expected, 12 characters each
    Rect marked;
    int cursorRow, cursorCol;
};

void check(const CarryCase& c) {
    SCOPED_TRACE(c.name);
    Scenario s;
    typeWords(s.skipTitle());
    c.script(s);
    s.run();
    // Rows beyond the end of the list are not compared, so a case lists just those it is about.
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
        EXPECT_EQ(s.text(static_cast<int>(row), 0, 12), c.rows[row]) << "row " << row;
    }
    EXPECT_TRUE(onlyMarked(c.marked));
    EXPECT_EQ(s.cursorRow(), c.cursorRow);
    EXPECT_EQ(s.cursorCol(), c.cursorCol);
}

// RED (row 0, columns 0-2) marked by keys and copied (F7) or moved (F8).
void floatRed(Scenario& s, KeyCode copyOrMove) {
    // The cursor ends on the block's bottom right corner and stays there while the block floats,
    // so the cases expect the block's last column, not the pointer's.
    s.keys({keys::f5, keys::right, keys::right, copyOrMove});
}

TEST(DragBlock, ADragCarriesAFloatingBlockAndOnlyTheKeysDropIt) {
    const CarryCase cases[] = {
        {"grabbed at its middle, carried down and right",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             // From column 1 to column 5 and one row down is a shift of four columns and one row,
             // so columns 0-2 become 4-6.
             s.press(0, 1).dragTo(1, 3).dragTo(1, 5);
         },
         {"RED GREEN   ", "BLUERED     ", "GOLD TAN    "},
         {1, 4, 1, 6},
         1,
         6},
        {"the release does not drop it",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             s.press(0, 1).dragTo(1, 5).release(1, 5);
         },
         {"RED GREEN   ", "BLUERED     "},
         {1, 4, 1, 6},
         1,
         6},
        {"after the release the keys carry it on",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             s.press(0, 1).dragTo(1, 5).release(1, 5).keys({keys::right});
         },
         {"RED GREEN   ", "BLUE RED    "},
         {1, 5, 1, 7},
         1,
         7},
        {"a second grab carries it from where it lies",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             // The second grab holds the block's left cell, so 1,4 to 2,9 shifts it by five
             // columns, and the blanks after BLUE come back.
             s.press(0, 1).dragTo(1, 5).release(1, 5).press(1, 4).dragTo(2, 9);
         },
         {"RED GREEN   ", "BLUE        ", "GOLD TAN RED"},
         {2, 9, 2, 11},
         2,
         11},
        {"a drag that began before it floated grabs it there",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             // With no press after F7, the first drag event makes the grab, at column 2; the next
             // shifts the block one column and two rows, to columns 1-3.
             s.dragTo(0, 2).dragTo(2, 3);
         },
         {"RED GREEN   ", "BLUE        ", "GRED TAN    "},
         {2, 1, 2, 3},
         2,
         3},
        {"it stops at the edges of the editable rows",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             // A block three columns wide has to stop with its left edge at 77 to end at column
             // 79.
             s.press(0, 0).dragTo(24, 200);
         },
         {"RED GREEN   "},
         {23, 77, 23, 79},
         23,
         79},
        {"Enter drops it",
         [](Scenario& s) {
             floatRed(s, keys::f7);
             s.press(0, 1).dragTo(1, 5).release(1, 5).keys({keys::enter});
         },
         {"RED GREEN   ", "BLUERED     "},
         none,
         1,
         6},
        {"a move leaves blanks behind; F8 drops it",
         [](Scenario& s) {
             floatRed(s, keys::f8);
             s.press(0, 0).dragTo(2, 9).release(2, 9).keys({keys::f8});
         },
         {"    GREEN   ", "BLUE        ", "GOLD TAN RED"},
         none,
         2,
         11},
        {"marked, moved and dropped with the mouse and F8",
         [](Scenario& s) {
             s.press(0, 0).dragTo(0, 2).release(0, 2).keys({keys::f8});
             // The same gesture that marked now carries, because F8 came between: column 1 to 10
             // shifts the block by nine, to columns 9-11.
             s.press(0, 1).dragTo(2, 10).release(2, 10).keys({keys::f6});
         },
         {"    GREEN   ", "BLUE        ", "GOLD TAN RED"},
         none,
         2,
         11},
    };
    for (const CarryCase& c : cases) check(c);
}

TEST(DragBlock, ACarryByTheMouseIsUndoneInOneStep) {
    Scenario s;
    typeWords(s.skipTitle());
    s.press(0, 0).dragTo(0, 2).release(0, 2).keys({keys::f8});
    s.press(0, 1).dragTo(1, 3).dragTo(2, 6).dragTo(2, 10).release(2, 10).keys({keys::enter});
    // One undo takes back the marking, the blanks left at the old place, the three drag steps and
    // the drop together.
    s.keys({keys::altBackspace}).run();
    EXPECT_EQ(s.text(0, 0, 12), "RED GREEN   ");
    EXPECT_EQ(s.text(1, 0, 12), "BLUE        ");
    EXPECT_EQ(s.text(2, 0, 12), "GOLD TAN    ");
    EXPECT_TRUE(nothingMarked());
}

}  // namespace
