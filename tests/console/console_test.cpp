// The console operations over the in-memory screen: where the cursor ends, what wraps,
// what scrolls.
#include "console/console.h"

#include <gtest/gtest.h>

#include "app/program_reset.h"
#include "console/script_host.h"
#include "model/editor_state.h"
#include "scenario.h"

namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        attachConsole(host);
        setupConsole();
    }
    ScriptHost host;
};

TEST_F(ConsoleTest, PutTextWrapsAtColumn80) {
    setCursor(3, 78);
    putText("abcd", 0x1E);
    EXPECT_EQ(Scenario::text(3, 78, 2), "ab");
    EXPECT_EQ(Scenario::text(4, 0, 2), "cd");
    EXPECT_EQ(Scenario::attr(4, 1), 0x1E);
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(cursorCol(), 2);
}

TEST_F(ConsoleTest, PutTextPastTheLastCellScrollsUp) {
    setCursor(0, 0);
    putText("top", 0x07);
    setCursor(24, 79);
    putText("xy", 0x07);
    EXPECT_EQ(Scenario::ch(23, 79), 'x');
    EXPECT_EQ(Scenario::ch(24, 0), 'y');
    EXPECT_EQ(Scenario::text(0, 0, 3), "   ");  // row 0 scrolled away
    EXPECT_EQ(cursorRow(), 24);
    EXPECT_EQ(cursorCol(), 1);
}

// A scroll blanks the new bottom row in the attribute of row 24, column 0 as it was: the
// carriage return before the line feed puts the cursor there.
TEST_F(ConsoleTest, ScrollFillsTheNewRowInTheAttributeOfColumn0) {
    struct Case {
        const char* name;
        int startCol;
        const char* text;
        int nextCol;  // where the text continues on the new row 24
    };
    const Case cases[] = {
        {"wrap from the last cell", 78, "xyz", 1},
        {"line feed", 5, "C\nD", 1},
    };
    for (const auto& c : cases) {
        SetUp();
        setCursor(24, 0);
        writeCharAttr('a', 0x1E);
        setCursor(24, 79);
        writeCharAttr('b', 0x4F);
        setCursor(24, c.startCol);
        putText(c.text, 0x07);
        EXPECT_EQ(Scenario::cell(23, 0), 0x1E00 | 'a') << c.name;
        EXPECT_EQ(Scenario::attr(24, 0), 0x07) << c.name;  // the last character
        EXPECT_EQ(Scenario::cell(24, 1), 0x1E20) << c.name;
        EXPECT_EQ(Scenario::cell(24, 79), 0x1E20) << c.name;
        EXPECT_EQ(getCursor(), 24 * 256 + c.nextCol) << c.name;
    }
    SetUp();  // the teletype's own wrap from the last cell
    setCursor(24, 0);
    writeCharAttr('a', 0x1E);
    setCursor(24, 79);
    writeCharAttr(' ', 0x4F);
    teletype('q');
    EXPECT_EQ(Scenario::cell(23, 79), 0x4F00 | 'q');
    EXPECT_EQ(Scenario::cell(24, 40), 0x1E20);
    EXPECT_EQ(getCursor(), 24 * 256 + 0);
}

TEST_F(ConsoleTest, PutTextLineFeedStartsTheNextRow) {
    setCursor(5, 10);
    putText("A\nB", 0x07);
    EXPECT_EQ(Scenario::ch(5, 10), 'A');
    EXPECT_EQ(Scenario::ch(6, 0), 'B');
    EXPECT_EQ(Scenario::ch(5, 11), ' ');
    setCursor(24, 0);
    putText("C\nD", 0x07);
    EXPECT_EQ(Scenario::ch(23, 0), 'C');
    EXPECT_EQ(Scenario::ch(24, 0), 'D');
}

TEST_F(ConsoleTest, PutCharAttrStaysInColumn79) {
    setCursor(2, 79);
    putCharAttr('x', 0x0F);
    putCharAttr('y', 0x0F);
    EXPECT_EQ(Scenario::ch(2, 79), 'y');
    EXPECT_EQ(cursorCol(), 79);
    EXPECT_EQ(Scenario::ch(3, 0), ' ');
}

TEST_F(ConsoleTest, PutCharAttrWritesControlCodesAsGlyphs) {
    setCursor(6, 10);
    putCharAttr(0x0A, 0x0F);
    putCharAttr(0x0D, 0x0F);
    putCharAttr(0x08, 0x0F);
    EXPECT_EQ(Scenario::text(6, 10, 3), "\x0A\x0D\x08");
    EXPECT_EQ(getCursor(), 6 * 256 + 13);
}

TEST_F(ConsoleTest, MoveCursorStopsAtTheLastRowAndColumn) {
    setCursor(24, 79);
    moveCursor(1, 0);
    moveCursor(0, 1);
    EXPECT_EQ(getCursor(), 24 * 256 + 79);
}

TEST_F(ConsoleTest, ClearSpanWithAttribute0KeepsColours) {
    setCursor(1, 0);
    putText("hello", 0x4E);
    clearSpan(1, 1, 3, 0);
    EXPECT_EQ(Scenario::text(1, 0, 5), "h   o");
    EXPECT_EQ(Scenario::attr(1, 2), 0x4E);
    EXPECT_EQ(cursorCol(), 1);
    clearSpan(1, 0, 2, 0x17);
    EXPECT_EQ(Scenario::cell(1, 0), 0x1720);
}

TEST_F(ConsoleTest, SpansAndWindowsPastTheEdgeStayOnTheScreen) {
    clearWindow(-3, -3, 40, 100, 0x1F);
    EXPECT_EQ(Scenario::cell(0, 0), 0x1F20);
    EXPECT_EQ(Scenario::cell(24, 79), 0x1F20);
    clearSpan(24, 70, 30, 0x2E);
    EXPECT_EQ(Scenario::cell(24, 79), 0x2E20);
    clearSpan(-1, 0, 80, 0x4E);
    EXPECT_EQ(Scenario::cell(0, 0), 0x1F20);  // no such row, nothing written
    clearSpan(3, -5, 6, 0x4E);
    EXPECT_EQ(Scenario::cell(3, 0), 0x4E20);
    EXPECT_EQ(Scenario::cell(3, 1), 0x1F20);
}

TEST_F(ConsoleTest, ClearScreenUsesTheAttributeGiven) {
    setCursor(7, 7);
    clearScreen(0x1F);
    EXPECT_EQ(Scenario::cell(0, 0), 0x1F20);
    EXPECT_EQ(Scenario::cell(24, 79), 0x1F20);
    EXPECT_EQ(getCursor(), 7 * 256 + 7);
}

TEST_F(ConsoleTest, TeletypeKeepsTheCellsAttributeAndScrollsFromTheLastRow) {
    setCursor(24, 0);
    writeCharAttr(' ', 0x2A);
    teletype('q');
    EXPECT_EQ(Scenario::cell(24, 0), 0x2A00 | 'q');
    setCursor(0, 0);
    putText("gone", 0x07);
    setCursor(24, 5);
    teletype(0x0A);
    EXPECT_EQ(Scenario::ch(23, 0), 'q');
    EXPECT_EQ(Scenario::text(0, 0, 4), "    ");
}

TEST_F(ConsoleTest, PollKeyReturnsZeroWhenNothingWaitsAndConsumesNothing) {
    host.pause(50).key(keys::up);
    EXPECT_EQ(pollKey(), 0);
    EXPECT_EQ(waitKey(), keys::up);
}

// Only the loops that ask for the mouse see it; every other loop on pollKey gets the key
// after a mouse event at once, without a wait.
TEST_F(ConsoleTest, MouseEventsReachOnlyTheLoopsThatAskForThem) {
    const MouseEvent press{MouseEvent::Action::press, 1, 3, 7, mouseCtrl};
    const MouseEvent drag{MouseEvent::Action::drag, 1, 4, 9, 0};
    host.mouse(press).key('a').mouse(drag).mouse(press).key('b').mouse(drag);
    const long start = host.nowMs;
    EXPECT_EQ(pollKey(), 'a');
    EXPECT_EQ(pollKey(), 'b');
    EXPECT_EQ(host.nowMs, start);  // no idle wait taken for the events dropped
    EXPECT_EQ(waitKeyOrMouse(), keys::mouse);
    EXPECT_EQ(lastMouse(), drag);
    host.mouse(press).key('c').pause(50).mouse(drag);
    EXPECT_EQ(pollKeyOrMouse(), keys::mouse);
    EXPECT_EQ(lastMouse(), press);
    EXPECT_EQ(pollKeyOrMouse(), 'c');
    EXPECT_EQ(lastMouse(), press);  // a key leaves the last event as it was
    EXPECT_EQ(pollKeyOrMouse(), 0);
    EXPECT_EQ(waitKeyOrMouse(), keys::mouse);
    EXPECT_EQ(lastMouse(), drag);
}

TEST_F(ConsoleTest, DosConsoleDeliversExtendedKeysAsZeroThenScanCode) {
    host.key(keys::f1).key('a');
    EXPECT_EQ(dosReadKey(), 0);
    EXPECT_EQ(dosReadKey(), 0x3B);
    EXPECT_EQ(dosReadKey(), 'a');
}

TEST_F(ConsoleTest, DosKeyReadyKeepsWhatItTookForTheNextRead) {
    // A loop until a nonzero result sees an extended key's scan code; the read after it
    // returns that pending character instead of taking another.
    host.key(keys::f1).key('a');
    EXPECT_EQ(dosKeyReady(), 0);
    EXPECT_EQ(dosKeyReady(), 0x3B);
    EXPECT_EQ(dosReadKey(), 0x3B);
    EXPECT_EQ(dosKeyReady(), 'a');
    EXPECT_EQ(dosReadKey(), 'a');
    host.pause(50).key('b');
    EXPECT_EQ(dosKeyReady(), 0);  // nothing waiting: nothing pending either
    EXPECT_EQ(dosReadKey(), 'b');
}

}  // namespace
