// The modes the program sets on the terminal while it runs: Alt as Esc everywhere, the
// cursor's colour where the terminal is known to take it, each undone on the way out
// (the rescue's bytes included).
#include "terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "terminal/terminal_codec.h"
#include "text_has.h"

namespace {

const std::string cursorColorOn = std::string("\033]12;") + cursorColor + "\a";
const std::string cursorColorOff = "\033]112\a";

struct ModeCase {
    const char* term;
    std::map<std::string, std::string> environment;
    bool colorsCursor;
};

TEST(TerminalModes, AltAsEscEverywhereTheCursorColourWhereItIsKnown) {
    const ModeCase cases[] = {
        {"xterm", {}, true},
        {"xterm-256color", {{"VTE_VERSION", "7006"}}, true},
        {"rxvt-unicode-256color", {}, true},
        {"xterm-kitty", {}, true},
        {"alacritty", {}, true},
        {"mlterm", {}, true},
        {"tmux-256color", {}, true},
        {"screen-256color", {{"TMUX", "/tmp/tmux-0/default,1,0"}}, true},  // tmux passes it on
        {"screen-256color", {}, false},                                    // GNU screen drops it
        {"linux", {}, false},  // the console would show it as text
        {"vt100", {}, false},
        {"vt100", {{"VTE_VERSION", "7006"}}, true},
        {"vt100", {{"VTE_VERSION", ""}}, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(c.term) + (c.environment.empty() ? "" : " with a variable"));
        const TerminalModes modes = terminalModesFor(c.term, [&](const char* name) {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_TRUE(modes.on.starts_with("\033[?1036h")) << modes.on;
        EXPECT_TRUE(modes.off.starts_with("\033[?1036l")) << modes.off;
        EXPECT_EQ(has(modes.on, cursorColorOn), c.colorsCursor);
        EXPECT_EQ(has(modes.off, cursorColorOff), c.colorsCursor);
    }
}

// Entering full-screen mode sets them; leaving, and the bytes a rescue writes, undo them.
TEST(TerminalModes, TheTerminalGetsThemAndLosesThemOnEveryWayOut) {
    for (const char* term : {"xterm-256color", "rxvt-unicode-256color", "tmux-256color", "linux"}) {
        SCOPED_TRACE(term);
        const bool colors = std::string(term) != "linux";
        TerminalCodec terminal(term, true);
        terminal.takeOutput();
        terminal.enterFullScreen();
        const std::string entered = terminal.takeOutput();
        EXPECT_TRUE(has(entered, "\033[?1036h"));
        EXPECT_EQ(has(entered, cursorColorOn), colors);
        terminal.leaveFullScreen();
        for (const std::string& leaving : {terminal.exitSequence(), terminal.takeOutput()}) {
            EXPECT_TRUE(has(leaving, "\033[?1036l"));
            EXPECT_EQ(has(leaving, cursorColorOff), colors);
            EXPECT_FALSE(has(leaving, cursorColorOn));
        }
    }
}

}  // namespace
