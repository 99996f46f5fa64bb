// Bytes that a terminal would take as commands (escape, bell, C1 controls), on the
// screen and in the file name, reach the terminal only as the PC's glyphs: the pane's
// title stays, no bell rings, the screen is not cleared or switched.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "robust_fixture.h"
#include "tmux_pane.h"

namespace {

using tmuxpane::Pane;

// Row 0 of the image: a title change, a C1 clear, a reset, a charset shift, leaving the
// alternate screen, a C1 title change, a device control string and two bells.
const std::string hostileRow =
    "\x1b]0;pwned\x07\x9b"
    "2J\x1b"
    "c\x0e\x1b[?1049l\x9d"
    "0;pwned9\x9c\x90q\x9c\x07\x07";
// The same as the PC shows it, written by hand from the code page 437 chart.
const std::string hostileGlyphs = "←]0;pwned•¢2J←c♫←[?1049l¥0;pwned9£Éq£••";
const std::string hostileName = "a\x1b]2;pwned2\x07.scr";

class HostileBytes : public TmuxTest {};

TEST_F(HostileBytes, ScreenAndNameBytesAreShownAsGlyphs) {
    Pane pane;
    Bytes screen = filledScreen(0x0720);
    putBytes(screen, 0, 0, hostileRow, 0x07);
    std::ofstream(pane.dir / hostileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(screen.data()), std::streamsize(screen.size()));
    pane.start("\"$(printf \"a\\033]2;pwned2\\007.scr\")\"");
    // A window of its own proves that the checks see a title change and a bell.
    pane.tmux("new-window -d -t robust:2 \"printf '\\033]2;probe\\007\\007'; exec sleep 600\"");

    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with(hostileGlyphs)) << pane.row(0);
    EXPECT_TRUE(pane.row(24).starts_with("F1-help  file[a←]2;pwned2•.sc]")) << pane.row(24);
    EXPECT_EQ(pane.format("#{alternate_on}"), "1");
    EXPECT_EQ(pane.format("#{pane_title}"), "before");
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");

    ASSERT_TRUE(pane.waitFor([&] { return pane.format("#{pane_title}", "robust:2") == "probe"; }))
        << "the probe window's title did not change: the check above proves nothing";
    EXPECT_EQ(pane.format("#{window_bell_flag}", "robust:2"), "1");
}

// Input the terminal library used to misread as a key, and crash on.
TEST_F(HostileBytes, GarbledInputDoesNotStopTheProgram) {
    Pane pane;
    pane.start("");
    ASSERT_TRUE(pane.waitForText("F1-help", 10)) << pane.screenText();
    pane.literal("HI");
    ASSERT_TRUE(pane.waitForCursor("2,0")) << pane.screenText();
    pane.keys("-H 1b 5b 2a 50 9b 31 24 41 41");  // ESC [ * P, CSI 1 $ A, then A
    ASSERT_TRUE(pane.waitForCursor("3,0")) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("HIA ")) << pane.row(0);
    EXPECT_EQ(pane.screenText().find("EXIT="), std::string::npos);
}

// A terminal type the program cannot use is named in its message, as text.
TEST_F(HostileBytes, AHostileTerminalTypeIsNamedAsText) {
    Pane pane;
    pane.start("", "\"$(printf \"x\\033]2;pwned\\007\")\"");
    ASSERT_TRUE(pane.waitForText("EXIT=1")) << pane.screenText();
    EXPECT_NE(pane.screenText().find("unknown terminal type \"x\\x1b]2;pwned\\x07\""),
              std::string::npos)
        << pane.screenText();
    EXPECT_EQ(pane.format("#{pane_title}"), "before");
}

}  // namespace
