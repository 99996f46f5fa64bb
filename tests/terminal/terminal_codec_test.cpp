// The bytes the library is made to send: full-screen mode and its undoing, PC colours
// as pen changes only, glyphs.
#include "terminal/terminal_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_signals.h"
#include "text_has.h"

namespace {

TEST(TerminalCodec, FullScreenOnXtermAndTheBytesThatUndoIt) {
    TerminalCodec terminal("xterm-256color", true);
    terminal.takeOutput();
    terminal.enterFullScreen();
    const std::string entered = terminal.takeOutput();
    EXPECT_TRUE(has(entered, "\033[?1049h")) << entered;
    EXPECT_TRUE(has(entered, "\033[?1036h")) << entered;  // Alt sends ESC first
    EXPECT_TRUE(has(entered, "\033[?25l")) << entered;
    EXPECT_TRUE(has(entered, "\033[?2004h")) << entered;             // bracketed paste
    EXPECT_TRUE(has(entered, "\033[?1002h\033[?1006h")) << entered;  // mouse, SGR form
    EXPECT_FALSE(has(entered, "\033[?1049l")) << entered;
    for (const std::string& leaving : {terminal.exitSequence(), std::string()}) {
        std::string bytes = leaving;
        if (bytes.empty()) {
            terminal.leaveFullScreen();
            bytes = terminal.takeOutput();
        }
        EXPECT_TRUE(has(bytes, "\033[?1049l")) << bytes;
        EXPECT_TRUE(has(bytes, "\033[?1036l")) << bytes;
        EXPECT_TRUE(has(bytes, "\033[?69l")) << bytes;  // the library turned it on
        EXPECT_TRUE(has(bytes, "\033[?25h")) << bytes;
        EXPECT_TRUE(has(bytes, "\033[?2004l")) << bytes;
        EXPECT_TRUE(has(bytes, "\033[?1006l\033[?1002l")) << bytes;
        EXPECT_TRUE(has(bytes, "\033[m")) << bytes;
    }
}

// A crash gives the terminal back with the bytes it was armed with: all of them fit.
TEST(TerminalCodec, TheBytesThatUndoFullScreenFitTheCrashRestore) {
    for (const char* term :
         {"xterm-256color", "tmux-256color", "screen", "rxvt-unicode", "linux", "vt100"}) {
        TerminalCodec terminal(term, true);
        terminal.enterFullScreen();
        EXPECT_TRUE(has(terminal.exitSequence(), "\033[?1002l")) << term;
        EXPECT_LE(terminal.exitSequence().size(), crashRestoreBytes) << term;
    }
}

// The library asks the terminal at start whether the cursor shows. An answer that
// arrives after the program has hidden it ("it shows", as it did when asked) must not
// make the library believe it shows, or showing it again sends nothing.
TEST(TerminalCodec, ALateAnswerAboutTheCursorDoesNotKeepItHidden) {
    TerminalCodec terminal("xterm-256color", true);
    terminal.enterFullScreen();
    terminal.setCursorVisible(false);
    terminal.takeOutput();
    const std::string answers = "\033[?69;2$y\033[?25;1$y\033[?12;1$y\033P1$r2 q\033\\";
    terminal.pushInput(answers.data(), answers.size());
    EXPECT_TRUE(terminal.takeEvents().empty());
    terminal.setCursorVisible(true);
    EXPECT_TRUE(terminal.takeOutput().ends_with("\033[?25h"));
}

TEST(TerminalCodec, PenChangesSendOnlyWhatDiffers) {
    TerminalCodec terminal("xterm-256color", true);
    terminal.setColorMode(ColorMode::palette256);
    terminal.setAttribute(0x07);
    terminal.takeOutput();
    terminal.setAttribute(0x0F);
    EXPECT_EQ(terminal.takeOutput(), "\033[38;5;231m");
    terminal.setAttribute(0x06);  // brown, not the theme's yellow
    EXPECT_EQ(terminal.takeOutput(), "\033[38;5;130m");
    terminal.setAttribute(0x86);
    EXPECT_EQ(terminal.takeOutput(), "\033[5m");
    terminal.setAttribute(0x16);
    EXPECT_EQ(terminal.takeOutput(), "\033[48;5;19;25m");
}

TEST(TerminalCodec, DirectColourSendsTheExactVgaColours) {
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        TerminalCodec terminal(term, true);
        terminal.setColorMode(ColorMode::direct);
        terminal.takeOutput();
        terminal.setAttribute(0x16);
        const std::string bytes = terminal.takeOutput();
        EXPECT_TRUE(has(bytes, "38:2:170:85:0")) << term << " " << bytes;
        EXPECT_TRUE(has(bytes, "48:2:0:0:170")) << term << " " << bytes;
    }
}

TEST(TerminalCodec, GlyphsInUtf8OrAsAsciiStandIns) {
    TerminalCodec utf8("xterm-256color", true);
    utf8.takeOutput();
    utf8.putGlyph(0xC9);
    utf8.putGlyph(0x01);
    EXPECT_EQ(utf8.takeOutput(), "╔☺");
    TerminalCodec ascii("xterm-256color", false);
    ascii.takeOutput();
    ascii.putGlyph(0xC9);
    ascii.putGlyph(0xCD);
    EXPECT_EQ(ascii.takeOutput(), "+=");
}

}  // namespace
