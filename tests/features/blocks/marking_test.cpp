// Marking a block with the cursor keys, ending it with F6 and exchanging it with the
// remembered block by F5.
#include <gtest/gtest.h>

#include <vector>

#include "block_fixture.h"

namespace {

struct StretchCase {
    const char* name;
    std::vector<KeyCode> before;  // editor keys that place the cursor before F5
    std::vector<KeyCode> marking;
    Rect block;
    int cursorRow, cursorCol;
    const char* rc;
};

// Anchor at row 1, column 2 (the U of BLUE) unless the case places the cursor itself.
const std::vector<KeyCode> toU = {keys::down, keys::right, keys::right};

const StretchCase stretchCases[] = {
    {"right", toU, {keys::right, keys::right}, {1, 2, 1, 4}, 1, 4, " 1, 4"},
    {"right then back left through the anchor",
     toU,
     {keys::right, keys::right, keys::left, keys::left, keys::left},
     {1, 1, 1, 2},
     1,
     1,
     " 1, 1"},
    {"down then back up through the anchor",
     toU,
     {keys::down, keys::up, keys::up},
     {0, 2, 1, 2},
     0,
     2,
     " 0, 2"},
    {"up-left then down-right through the anchor",
     toU,
     {keys::left, keys::up, keys::right, keys::right, keys::down, keys::down},
     {1, 2, 2, 3},
     2,
     3,
     " 2, 3"},
    {"stops at row 0 and column 0",
     toU,
     {keys::up, keys::up, keys::left, keys::left, keys::left},
     {0, 0, 1, 2},
     0,
     0,
     " 0, 0"},
    {"stops at column 79",
     {keys::ctrlRight},
     {keys::right, keys::left},
     {0, 78, 0, 79},
     0,
     78,
     " 0,78"},
    {"stops at the last editable row",
     {keys::end},
     {keys::down, keys::up},
     {22, 0, 23, 0},
     22,
     0,
     "22, 0"},
    {"other keys are ignored",
     toU,
     {keys::esc, keys::enter, 'x', keys::pgUp, keys::pgDn, keys::f1, keys::f2, keys::f4, keys::f10,
      keys::ins, keys::del, keys::backspace, keys::down},
     {1, 2, 2, 2},
     2,
     2,
     " 2, 2"},
};

TEST(Marking, CursorKeysStretchTheBlockFromItsAnchor) {
    for (const StretchCase& c : stretchCases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        typeWords(s.skipTitle());
        for (KeyCode k : c.before) s.host.key(k);
        s.keys({keys::f5});
        for (KeyCode k : c.marking) s.host.key(k);
        s.run();
        EXPECT_TRUE(onlyMarked(c.block));
        EXPECT_EQ(s.cursorRow(), c.cursorRow);
        EXPECT_EQ(s.cursorCol(), c.cursorCol);
        // The words are untouched: only their colours show the block.
        EXPECT_EQ(s.text(0, 0, 10), "RED GREEN ");
        EXPECT_EQ(s.text(1, 0, 5), "BLUE ");
        EXPECT_EQ(s.text(2, 0, 9), "GOLD TAN ");
        EXPECT_EQ(s.text(24, 33, 6), "MARK\x1D\x12");
        for (int col = 33; col <= 38; ++col) EXPECT_EQ(s.attr(24, col), 0x8F) << col;
        EXPECT_EQ(s.text(24, 44, 5), c.rc);
    }
}

TEST(Marking, F5F7AndF8AllStartMarkingAtTheCursor) {
    for (KeyCode start : {keys::f5, keys::f7, keys::f8}) {
        Scenario s;
        typeWords(s.skipTitle()).keys({keys::down, start});
        s.run();
        EXPECT_TRUE(onlyMarked({1, 0, 1, 0}));
        EXPECT_EQ(s.text(24, 33, 6), "MARK\x1D\x12");
    }
}

TEST(Marking, F6AtOnceChangesNothingAndRemembersTheCell) {
    const std::vector<KeyCode> mark = {keys::down, keys::right, keys::f5, keys::f6};
    Scenario s;
    runOnWords(s, mark);
    EXPECT_TRUE(nothingMarked());
    EXPECT_EQ(s.text(1, 0, 5), "BLUE ");
    EXPECT_EQ(s.text(24, 0, 79), statusLine("OVRWRT", " 1, 1", "4c"));
    EXPECT_EQ(s.attr(24, 33), 0x0F);

    // The next marking recalls it.
    Scenario later;
    std::vector<KeyCode> recall = mark;
    recall.insert(recall.end(), {keys::home, keys::f5, keys::f5});
    runOnWords(later, recall);
    EXPECT_TRUE(onlyMarked({1, 1, 1, 1}));
    EXPECT_EQ(later.cursorRow(), 1);
    EXPECT_EQ(later.cursorCol(), 1);
}

TEST(Marking, F6TakesTheMarkedLookOffAStretchedBlock) {
    Scenario s;
    runOnWords(s, {keys::f5, keys::right, keys::right, keys::down, keys::f6});
    EXPECT_TRUE(nothingMarked());
    EXPECT_EQ(s.text(0, 0, 9), "RED GREEN");
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 2);
}

TEST(Marking, F5BeforeAnythingWasRememberedRecallsTheCellAtTheOrigin) {
    const std::vector<KeyCode> once = {keys::down, keys::right, keys::right, keys::f5, keys::f5};
    Scenario s;
    runOnWords(s, once);
    EXPECT_TRUE(onlyMarked({0, 0, 0, 0}));
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);
    EXPECT_EQ(s.text(24, 44, 5), " 0, 0");
    EXPECT_EQ(s.text(24, 55, 2), "52");  // R

    // A second F5 brings the block being marked back.
    Scenario twice;
    std::vector<KeyCode> script = once;
    script.push_back(keys::f5);
    runOnWords(twice, script);
    EXPECT_TRUE(onlyMarked({1, 2, 1, 2}));
    EXPECT_EQ(twice.cursorRow(), 1);
    EXPECT_EQ(twice.cursorCol(), 2);
}

TEST(Marking, F5ExchangesTheBlockWithTheRememberedOne) {
    // Remembers rows 1-2, columns 2-3, then marks row 0, columns 0-1 and recalls.
    const std::vector<KeyCode> recall = {keys::down,  keys::right, keys::right, keys::f5,
                                         keys::right, keys::down,  keys::f6,    keys::home,
                                         keys::f5,    keys::right, keys::f5};
    struct Case {
        std::vector<KeyCode> more;
        Rect block;
        int cursorRow, cursorCol;
    };
    const Case cases[] = {
        {{}, {1, 2, 2, 3}, 2, 3},
        // Marking goes on with the recalled block, from its own anchor.
        {{keys::up}, {1, 2, 1, 3}, 1, 3},
        {{keys::f5}, {0, 0, 0, 1}, 0, 1},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::vector<KeyCode> script = recall;
        script.insert(script.end(), c.more.begin(), c.more.end());
        runOnWords(s, script);
        EXPECT_TRUE(onlyMarked(c.block));
        EXPECT_EQ(s.cursorRow(), c.cursorRow);
        EXPECT_EQ(s.cursorCol(), c.cursorCol);
    }
}

// With the status line moved to the top, row 0 is no longer editable: the block at the
// origin is recalled on row 1 and the status line is left alone.
TEST(Marking, F5NeverRecallsABlockOntoTheStatusLine) {
    Scenario s;
    typeWords(s.skipTitle()).keys({keys::pgUp, keys::f5, keys::f5});
    s.run();
    EXPECT_TRUE(onlyMarked({1, 0, 1, 0}, 1, 24));
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 0);
    EXPECT_EQ(s.text(0, 0, 33), "F1-help  file[               ]  [");
    EXPECT_EQ(s.attr(0, 0), 0x07);
    EXPECT_EQ(s.text(0, 33, 6), "MARK\x1D\x12");
    EXPECT_EQ(s.text(0, 44, 5), " 1, 0");
}

// Recalled under the status line moved to the top, the block is shown from row 1; ended
// unchanged, it is remembered as it was stored (rows 0 to 2), but once stretched, as
// stretched.
TEST(Marking, AClampedRecallIsRememberedAsStoredUntilStretched) {
    const std::vector<KeyCode> markThreeByThree = {keys::f5,    keys::down,  keys::down,
                                                   keys::right, keys::right, keys::f6};
    for (bool stretched : {false, true}) {
        SCOPED_TRACE(stretched);
        Scenario s;
        typeWords(s.skipTitle());
        for (KeyCode k : markThreeByThree) s.host.key(k);
        s.keys({keys::pgUp, keys::f5, keys::f5});
        if (stretched) s.keys({keys::right});
        s.keys({keys::f6, keys::pgDn, keys::f5, keys::f5});
        s.run();
        EXPECT_TRUE(onlyMarked(stretched ? Rect{1, 0, 2, 3} : Rect{0, 0, 2, 2}));
    }
}

}  // namespace
