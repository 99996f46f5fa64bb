// The cursor under a terminal that answers the library's start-up queries late (the
// pseudo-terminal harness holds libvterm's answers back). The library asks whether the
// cursor shows before the program hides it; an answer read after that ("it shows") must
// not stop the program from showing the cursor where the editor needs it.
#include <gtest/gtest.h>

#if KELVASTRUM_HAVE_VTERM

#include <fstream>
#include <string>

#include "pty_terminal.h"

namespace {

using ptyterminal::PtyTerminal;

// Whether the program's last word on the cursor was to show it.
bool lastShown(const std::string& output) {
    const std::size_t shown = output.rfind("\x1b[?25h");
    const std::size_t hidden = output.rfind("\x1b[?25l");
    return shown != std::string::npos && (hidden == std::string::npos || shown > hidden);
}

void writeBlankImage(PtyTerminal& pty) {
    std::string cells;
    for (int i = 0; i < 2000; ++i) cells += " \x07";
    std::ofstream(pty.dir / "blank.scr", std::ios::binary) << cells;
}

bool editing(PtyTerminal& pty) {
    return pty.row(24).starts_with("F1-help  file[blank.scr");
}

// Any answers arrive while the window is still too small for the editor, so the cursor
// has not been shown yet when they are read. (The program no longer asks about the
// cursor at all; a terminal may still send answers of its own.)
TEST(PtyCursor, AnswersReadBeforeTheEditorShowsDoNotHideTheCursor) {
    PtyTerminal pty(24, 80);
    pty.replyDelay = std::chrono::milliseconds(200);
    writeBlankImage(pty);
    pty.start({"blank.scr"});
    ASSERT_TRUE(pty.waitFor([&] { return pty.row(2).starts_with("Enlarge the window"); }));
    pty.pump(400);  // the answers are read meanwhile
    pty.resize(25, 80);
    ASSERT_TRUE(pty.waitFor([&] { return editing(pty); })) << pty.row(24);
    pty.write("x");
    ASSERT_TRUE(pty.waitFor([&] { return pty.cursorAt(0, 1); }));
    pty.pump(100);
    EXPECT_TRUE(lastShown(pty.output()));
    EXPECT_TRUE(pty.cursorVisible());
}

// Started with a file name, answered soon or late: the cursor shows.
TEST(PtyCursor, TheCursorShowsAfterStartWithAFileName) {
    for (int delay : {0, 5, 30, 150}) {
        SCOPED_TRACE(delay);
        PtyTerminal pty;
        pty.replyDelay = std::chrono::milliseconds(delay);
        writeBlankImage(pty);
        pty.start({"blank.scr"});
        ASSERT_TRUE(pty.waitFor([&] { return editing(pty); }));
        pty.pump(delay + 100);
        pty.write("x\x1b[B");
        ASSERT_TRUE(pty.waitFor([&] { return pty.cursorAt(1, 1); }));
        pty.pump(50);
        EXPECT_TRUE(lastShown(pty.output()));
        EXPECT_TRUE(pty.cursorVisible());
    }
}

}  // namespace

#endif
