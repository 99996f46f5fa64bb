// The real binary in a real terminal: tmux runs it in an 80x25 pane, keys go in with
// send-keys and the pane is read back. Few and coarse on purpose: the behaviour itself
// is tested through the script host.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tmux_pane.h"
#include "tool_check.h"

namespace {

using tmuxpane::Pane;

// Starts the program with TERM=term on work.scr, a blank screen image (opening it skips
// the title screen's pause).
void startOn(Pane& pane, const std::string& term) {
    std::ofstream image(pane.dir / "work.scr", std::ios::binary);
    for (int cell = 0; cell < 2000; ++cell) image << ' ' << '\x07';
    image.close();
    pane.start("work.scr", term);
}

class TmuxSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(tmuxpane::tmuxInstalled(),
                        "tmux is not installed, so the real binary is not tried in a "
                        "terminal (apt-get install tmux)");
    }
};

TEST_F(TmuxSmoke, StatusLineTypingAndQuittingGiveTheTerminalBack) {
    Pane pane;
    startOn(pane, "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    EXPECT_EQ(pane.cursor(), "0,0");
    // The status fields are bright white: VGA FFFFFF, palette entry 231.
    EXPECT_NE(pane.rows(true)[24].find("\033[38;5;231mOVRWRT"), std::string::npos)
        << pane.rows(true)[24];

    pane.keys("A");
    ASSERT_TRUE(pane.waitForCursor("1,0"));
    EXPECT_TRUE(pane.row(0).starts_with("A "));
    EXPECT_NE(pane.row(24).find("rc[ 0, 1]"), std::string::npos) << pane.row(24);

    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
}

TEST_F(TmuxSmoke, KeysArriveUnderEachTerm) {
    for (const char* term : {"tmux-256color", "screen", "xterm-256color"}) {
        SCOPED_TRACE(term);
        Pane pane;
        startOn(pane, term);
        ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
        // Alt keys draw (single lines; Alt-E turns down), F6 and F12 have no command and
        // type their scan codes' characters (@ and U+00E5). Cursors read "col,row".
        pane.keys("M-q M-2 M-e");
        ASSERT_TRUE(pane.waitForCursor("2,1")) << pane.screenText();
        EXPECT_TRUE(pane.row(0).starts_with("┌─┐")) << pane.row(0);
        pane.keys("F6 F12");
        ASSERT_TRUE(pane.waitForCursor("2,3"));
        EXPECT_TRUE(pane.row(1).starts_with("  @")) << pane.row(1);
        EXPECT_TRUE(pane.row(2).starts_with("  å")) << pane.row(2);
        pane.keys("C-Right");
        EXPECT_TRUE(pane.waitForCursor("79,3"));
        pane.keys("Home");
        EXPECT_TRUE(pane.waitForCursor("0,0"));
        pane.keys("End");
        EXPECT_TRUE(pane.waitForCursor("0,23"));
        pane.quit();
        pane.expectTerminalGivenBack("EXIT=0");
    }
}

TEST_F(TmuxSmoke, SigtermGivesTheTerminalBack) {
    Pane pane;
    startOn(pane, "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.signal("TERM");
    pane.expectTerminalGivenBack("EXIT=143");
}

TEST_F(TmuxSmoke, ASmallWindowShowsANoticeUntilItIsEnlarged) {
    Pane pane;
    startOn(pane, "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.keys("x");
    pane.tmux("resize-window -t robust:1 -x 60 -y 20");
    EXPECT_TRUE(pane.waitForText("This terminal is 60 columns by 20 rows.")) << pane.screenText();
    pane.tmux("resize-window -t robust:1 -x 80 -y 25");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("x ")) << pane.row(0);
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
}

// tmux pastes a buffer in one go, marked as a paste since the program asks for that.
TEST_F(TmuxSmoke, A4KbPasteArrivesWhole) {
    Pane pane;
    startOn(pane, "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    std::string text;
    for (int line = 0; line < 50; ++line) text += std::string(79, char('a' + line % 26)) + "\n";
    std::ofstream(pane.dir / "paste.txt", std::ios::binary) << text;
    pane.tmux("load-buffer -b paste " + (pane.dir / "paste.txt").string());
    pane.tmux("paste-buffer -p -b paste -t robust:1");
    ASSERT_TRUE(pane.waitFor([&] { return pane.row(23).starts_with(std::string(79, 'x')); }))
        << pane.screenText();
    EXPECT_TRUE(pane.waitForCursor("0,23"));
    for (int row = 0; row < 23; ++row) {
        EXPECT_EQ(pane.row(row), std::string(79, char('a' + row % 26)) + " ") << row;
    }
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
}

// The keys of one paste are one undo step, whether tmux marks the paste itself or the
// markers come with the text.
TEST_F(TmuxSmoke, APasteIsUndoneByOneAltBackspace) {
    Pane pane;
    startOn(pane, "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.literal("X");
    ASSERT_TRUE(pane.waitForCursor("1,0"));
    std::ofstream(pane.dir / "paste.txt", std::ios::binary) << "one two\nthree four\nfive";
    pane.tmux("load-buffer -b paste " + (pane.dir / "paste.txt").string());
    pane.tmux("paste-buffer -p -b paste -t robust:1");
    ASSERT_TRUE(pane.waitForCursor("4,2")) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("Xone two ")) << pane.row(0);
    pane.keys("M-BSpace");
    ASSERT_TRUE(pane.waitForCursor("1,0")) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("X ")) << pane.row(0);
    EXPECT_TRUE(pane.row(1).find_first_not_of(' ') == std::string::npos) << pane.row(1);
    EXPECT_TRUE(pane.row(2).find_first_not_of(' ') == std::string::npos) << pane.row(2);

    pane.literal("\033[200~abc\rdef\033[201~");
    ASSERT_TRUE(pane.waitForCursor("3,1")) << pane.screenText();
    pane.keys("M-BSpace");
    ASSERT_TRUE(pane.waitForCursor("1,0")) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("X ")) << pane.row(0);
    EXPECT_TRUE(pane.row(1).find_first_not_of(' ') == std::string::npos) << pane.row(1);
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
}

TEST_F(TmuxSmoke, AnUnknownTermIsNamed) {
    Pane pane;
    startOn(pane, "no-such-terminal");
    EXPECT_TRUE(pane.waitForText("unknown terminal type \"no-such-terminal\""))
        << pane.screenText();
    pane.expectTerminalGivenBack("EXIT=1");
}

}  // namespace
