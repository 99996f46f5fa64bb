// Clearing a marked block with F9 and Del, painting it with F3, and marking with the
// status line hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_fixture.h"
#include "editor/editor_state.h"
#include "editor/run_program.h"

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

// The settings panel is where the user changes the character colour; here the colour is
// set between two keys of the script, as if the panel had been used there.
class RecolouringHost : public ScriptHost {
  public:
    void recolourBefore(int keyNumber, std::uint8_t color) {
        changes.push_back({keyNumber, color});
    }
    KeyCode nextKey() override {
        for (const Change& c : changes) {
            if (c.keyNumber == delivered) editorState.charColor = c.color;
        }
        KeyCode key = ScriptHost::nextKey();
        if (key != 0) ++delivered;
        return key;
    }

  private:
    struct Change {
        int keyNumber;
        std::uint8_t color;
    };
    std::vector<Change> changes;
    int delivered = 0;
};

// RED GREEN typed in 0x07, BLUE below it in 0x1E, then rows 0-1, columns 0-1 marked and
// painted in 0x8F.
void paintScript(RecolouringHost& host, const std::vector<KeyCode>& more) {
    host.pause(2100);
    host.type("RED GREEN").key(keys::enter);
    host.recolourBefore(10, 0x1E);
    host.type("BLUE");
    host.recolourBefore(14, 0x8F);
    host.keys({keys::home, keys::f5, keys::right, keys::down});
    for (KeyCode k : more) host.key(k);
    runProgram({}, host);
}

TEST(PaintBlock, MarkingSwapsTheNibblesOfEachColour) {
    RecolouringHost host;
    paintScript(host, {});
    EXPECT_EQ(Scenario::attr(0, 0), 0x70);
    EXPECT_EQ(Scenario::attr(0, 1), 0x70);
    EXPECT_EQ(Scenario::attr(1, 0), 0xE1);
    EXPECT_EQ(Scenario::attr(1, 1), 0xE1);
    EXPECT_EQ(Scenario::attr(1, 2), 0x1E);
}

TEST(PaintBlock, F3GivesEveryCellTheCharacterColour) {
    RecolouringHost host;
    paintScript(host, {keys::f3});
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) EXPECT_EQ(Scenario::attr(row, col), 0x8F);
    }
    EXPECT_EQ(Scenario::attr(0, 2), 0x07);
    EXPECT_EQ(Scenario::attr(1, 2), 0x1E);
    EXPECT_EQ(Scenario::text(0, 0, 10), "RED GREEN ");
    EXPECT_EQ(Scenario::text(1, 0, 5), "BLUE ");
    EXPECT_EQ(Scenario::text(24, 33, 6), "OVRWRT");
    EXPECT_EQ(Scenario::cursorRow(), 1);
    EXPECT_EQ(Scenario::cursorCol(), 1);
}

TEST(PaintBlock, ThePaintedBlockIsRemembered) {
    RecolouringHost host;
    paintScript(host, {keys::f3, keys::home, keys::f5, keys::f5});
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) EXPECT_EQ(Scenario::attr(row, col), 0xF8);
    }
    EXPECT_EQ(Scenario::attr(0, 2), 0x07);
    EXPECT_EQ(Scenario::cursorRow(), 1);
    EXPECT_EQ(Scenario::cursorCol(), 1);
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
