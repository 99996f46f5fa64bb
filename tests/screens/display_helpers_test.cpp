// The shared display helpers: colour-escape text, the status-row message and the line
// input.
#include "screens/display_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/program_reset.h"
#include "console/console.h"
#include "console/script_host.h"
#include "model/editor_state.h"
#include "scenario.h"

namespace {

// Each test starts from a reset program on a scripted host. When the script runs out inside a
// helper, HostStop ends the call, and some tests use that to look at the screen in mid-pause.
class HelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        attachConsole(host);
        setupConsole();
        editorState.charColor = 0x07;  // as start-up sets it
        editorState.statusRow = 24;
    }
    ScriptHost host;
};

struct ColorTextCase {
    const char* text;
    const char* shown;
    std::uint8_t finalColor;
};

// One or two hex digits after a percent sign set the colour, and before any other character, or at
// the end of the text, the sign is dropped. In "%Ex" the x is no hex digit, so E alone gives 0x0E.
TEST_F(HelperTest, WriteColorTextEscapes) {
    const ColorTextCase cases[] = {
        {"%%", "%", 0x07},     {"%G", "G", 0x07},    {"%Ex", "x", 0x0E},
        {"100%", "100", 0x07}, {"%0e%%", "%", 0x0E}, {"a%1", "a", 0x01},
    };
    for (const auto& c : cases) {
        // Without a fresh start the 0x0E left by "%Ex" would still be set when "100%" expects
        // 0x07.
        SetUp();
        setCursor(0, 0);
        writeColorText(c.text);
        // Reads one cell more than expected, so a stray glyph after the text fails the comparison.
        std::string shown = Scenario::text(0, 0, static_cast<int>(std::strlen(c.shown)) + 1);
        EXPECT_EQ(shown, std::string(c.shown) + " ") << c.text;
        EXPECT_EQ(editorState.charColor, c.finalColor) << c.text;
    }
}

TEST_F(HelperTest, WriteColorTextColoursEachPart) {
    setCursor(0, 0);
    writeColorText("%0f(%0eF2%0f)  ");
    EXPECT_EQ(Scenario::text(0, 0, 5), "(F2) ");
    EXPECT_EQ(Scenario::attr(0, 0), 0x0F);
    EXPECT_EQ(Scenario::attr(0, 1), 0x0E);
    EXPECT_EQ(Scenario::attr(0, 2), 0x0E);
    EXPECT_EQ(Scenario::attr(0, 3), 0x0F);
    EXPECT_EQ(cursorCol(), 6);
}

TEST_F(HelperTest, WriteColorTextLineFeedWritesNoGlyph) {
    setCursor(3, 4);
    writeColorText("a\nb");
    EXPECT_EQ(Scenario::ch(3, 5), ' ');
    EXPECT_EQ(Scenario::ch(4, 0), 'b');
}

TEST_F(HelperTest, StatusMessageShowsBeepsAndClearsAfterTwoSeconds) {
    setCursor(5, 6);
    // The scripted 3000 ms outlast the message, so the call returns by itself and the cleared row
    // can be checked.
    host.pause(3000);
    long start = host.nowMs;
    showStatusMessage("A.SCR", "CAN'T CREATE ");
    ASSERT_EQ(host.beeps.size(), 1u);
    EXPECT_EQ(host.beeps[0].units, 100);
    EXPECT_GE(host.nowMs - start, 1000);
    EXPECT_LE(host.nowMs - start, 2200);
    EXPECT_EQ(Scenario::text(24, 0, 10), "          ");
    EXPECT_EQ(Scenario::attr(24, 0), 0x07);
    EXPECT_EQ(getCursor(), 5 * 256 + 6);
}

TEST_F(HelperTest, StatusMessageLayoutDuringThePause) {
    editorState.statusRow = 0;
    // The script runs out during the pause: the program stops with the message shown.
    EXPECT_THROW(showStatusMessage("A.SCR", "CAN'T CREATE "), HostStop);
    EXPECT_EQ(Scenario::text(0, 0, 22), "CAN'T CREATE  \"A.SCR\" ");
    EXPECT_EQ(Scenario::attr(0, 0), 0x0C);
    // The message's 13 characters fill columns 0 to 12. Column 13 is the blank before the opening
    // quote and already has the name's colour.
    EXPECT_EQ(Scenario::attr(0, 13), 0x0E);
    EXPECT_EQ(Scenario::attr(0, 15), 0x0E);
}

TEST_F(HelperTest, KeyEndsTheMessagePauseAndIsConsumed) {
    host.pause(300).key('k').key('n');
    long start = host.nowMs;
    showStatusMessage("X", "WRITE ERROR ");
    EXPECT_LT(host.nowMs - start, 1000);
    EXPECT_EQ(pollKey(), 'n');
}

// A failure is seen with the status line hidden too: the message borrows the bottom row
// for its pause, and the row is put back as it was.
TEST_F(HelperTest, WithTheStatusLineHiddenTheMessageBorrowsTheBottomRow) {
    editorState.statusRow = -1;
    setCursor(24, 0);
    putText("under the line", 0x1E);
    setCursor(3, 4);
    EXPECT_THROW(showStatusMessage("X", "WRITE ERROR "), HostStop);
    EXPECT_EQ(Scenario::text(24, 0, 17), "WRITE ERROR  \"X\" ");
    EXPECT_EQ(Scenario::attr(24, 0), 0x0C);
    EXPECT_EQ(host.beeps.size(), 1u);

    // The first call stopped with its message still on the row, so this text is padded to 17
    // characters to cover it.
    setCursor(24, 0);
    putText("under the line   ", 0x1E);
    setCursor(3, 4);
    host.pause(2100).key('n');
    const long start = host.nowMs;
    showStatusMessage("X", "WRITE ERROR ");
    EXPECT_GE(host.nowMs - start, 1000);
    EXPECT_EQ(Scenario::text(24, 0, 15), "under the line ");
    EXPECT_EQ(Scenario::attr(24, 0), 0x1E);
    // Column 79 lies outside the text and keeps 0x07, so filling the row with one colour would not
    // pass as restoring it.
    EXPECT_EQ(Scenario::attr(24, 79), 0x07);
    EXPECT_EQ(getCursor(), 3 * 256 + 4);
    EXPECT_EQ(editorState.statusRow, -1);
}

TEST_F(HelperTest, LongNamesStayOnTheStatusRow) {
    setCursor(0, 0);
    putText("keep", 0x07);
    const std::string name = "/a/very/long/directory/name/that/goes/on/and/on/and/on/FILE.SCR";
    // The message's 19 characters, the name's 63, two quotes and two blanks make 86, too many for
    // 80 columns. Wrapping on the bottom row would scroll "keep" away, and the end of the name
    // must stay visible.
    EXPECT_THROW(showStatusMessage(name.c_str(), "CAN'T OPEN OR FIND "), HostStop);
    EXPECT_EQ(Scenario::text(0, 0, 4), "keep");  // nothing scrolled
    EXPECT_NE(Scenario::rowText(24).find("FILE.SCR\""), std::string::npos);
}

TEST_F(HelperTest, LineInputShowsTheFirstCharacterAndBackspaceEmptiesQuietly) {
    char buffer[8] = "a";
    setCursor(10, 20);
    // The first backspace removes the prefilled a; the second finds the text empty and must not
    // beep.
    host.keys({keys::backspace, keys::backspace, 'b', keys::enter});
    EXPECT_EQ(lineInput(buffer, 1, 4, 0x0E), 13);
    EXPECT_STREQ(buffer, "b");
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(Scenario::text(10, 20, 2), "b ");
    EXPECT_EQ(Scenario::attr(10, 20), 0x0E);
}

TEST_F(HelperTest, LineInputRefusesPastTheMaximumAndOddKeys) {
    char buffer[8] = {};
    setCursor(0, 0);
    // The 5, Tab, 0x01, Up and 0x82 are refused with one beep each, which makes the five counted
    // below.
    host.type("12345").keys({keys::tab, 0x01, keys::up, 0x82, keys::enter});
    EXPECT_EQ(lineInput(buffer, 0, 4, 0x0E), 13);
    EXPECT_STREQ(buffer, "1234");
    EXPECT_EQ(host.beeps.size(), 5u);
    for (const auto& b : host.beeps) EXPECT_EQ(b.units, 50);
}

TEST_F(HelperTest, LineInputEscKeepsTheText) {
    char buffer[8] = {};
    host.type("ab").key(keys::esc);
    // The typed text survives Esc, so only the return value tells a caller that the input was
    // cancelled.
    EXPECT_EQ(lineInput(buffer, 0, 4, 0x0E), 27);
    EXPECT_STREQ(buffer, "ab");
}

TEST_F(HelperTest, LineInputEchoStaysInColumn79) {
    char buffer[8] = {};
    setCursor(3, 78);
    host.type("abc").key(keys::enter);
    EXPECT_EQ(lineInput(buffer, 0, 5, 0x0E), 13);
    EXPECT_STREQ(buffer, "abc");
    // The b went to column 79 and the c overwrote it there, while the buffer kept all three
    // characters.
    EXPECT_EQ(Scenario::text(3, 78, 2), "ac");
}

}  // namespace
