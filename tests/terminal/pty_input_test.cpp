// The real binary on a pseudo-terminal, not tmux, so the bytes arrive exactly as
// written: bursts far larger than the terminal library's buffer, in one write each,
// arrive whole; a paste is typed as text; replies and reports leave no character.
#include <gtest/gtest.h>
#include "tool_check.h"

#if KELVASTRUM_HAVE_VTERM

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "hostile_pastes.h"
#include "pty_terminal.h"

namespace {

using ptyterminal::PtyTerminal;

std::string times(int count, const std::string& unit) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

std::string padded(const std::string& text) {
    std::size_t cells = 0;  // UTF-8 characters
    for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
    return text + std::string(80 - cells, ' ');
}

// Starts the editor on a blank screen image (no title pause) and waits for it.
void startEditing(PtyTerminal& pty) {
    std::ofstream(pty.dir / "blank.scr", std::ios::binary) << times(2000, " \x07");
    pty.start({"blank.scr"});
    ASSERT_TRUE(pty.waitFor([&] { return pty.row(24).starts_with("F1-help  file[blank.scr"); }))
        << pty.row(24);
}

struct Burst {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;  // rows 0 on; the rest of the editable rows blank
    int cursorRow, cursorCol;
};

std::vector<Burst> bursts() {
    std::vector<Burst> list;
    // 4000 bytes: 50 lines of 79 letters, each ended by CR; from row 23 on, Enter keeps
    // the cursor on the last editable row.
    Burst text{"4 KB of text with CRs", "", {}, 23, 0};
    for (int line = 0; line < 50; ++line) {
        const std::string letters(79, static_cast<char>('a' + line % 26));
        text.bytes += letters + "\r";
        if (line < 23) text.rows.push_back(letters);
    }
    text.rows.push_back(std::string(79, static_cast<char>('a' + 49 % 26)));
    list.push_back(text);
    // 500 cursor keys that never reach an edge, so every lost one shows.
    const std::string right = "\x1b[C", left = "\x1b[D";
    list.push_back({"500 cursor keys",
                    times(3, times(70, right) + times(70, left)) + times(45, right) +
                        times(20, left) + times(10, right) + times(5, "\x1b[B"),
                    {},
                    5,
                    35});
    // 300 box characters, three bytes each.
    list.push_back({"300 box characters",
                    times(3, times(75, "░") + "\r") + times(75, "▒"),
                    {times(75, "░"), times(75, "░"), times(75, "░"), times(75, "▒")},
                    3,
                    75});
    // A paste longer than the library's buffer, with what would be F10 and Alt-Q.
    list.push_back({"a bracketed paste",
                    "\x1b[200~Line one\r\nLine two\n" + times(4, std::string(70, 'p') + "\r") +
                        "Line seven \x1b[21~\x1bq\x1b[201~!",
                    {"Line one", "Line two", std::string(70, 'p'), std::string(70, 'p'),
                     std::string(70, 'p'), std::string(70, 'p'), "Line seven [21~q!"},
                    6,
                    17});
    return list;
}

TEST(PtyInput, BurstsInOneWriteArriveWhole) {
    for (const Burst& burst : bursts()) {
        SCOPED_TRACE(burst.name);
        PtyTerminal pty;
        startEditing(pty);
        pty.write(burst.bytes);
        const bool settled = pty.waitFor([&] {
            return pty.cursorAt(burst.cursorRow, burst.cursorCol) &&
                   pty.row(24).find(" ]  [") != std::string::npos;
        });
        pty.pump(100);  // anything still coming would show now
        EXPECT_TRUE(settled) << "cursor at " << pty.cursor().row << "," << pty.cursor().col;
        for (int r = 0; r < 24; ++r) {
            const std::string want =
                padded(r < static_cast<int>(burst.rows.size()) ? burst.rows[r] : "");
            EXPECT_EQ(pty.row(r), want) << "row " << r;
        }
        EXPECT_TRUE(pty.cursorAt(burst.cursorRow, burst.cursorCol));
        EXPECT_TRUE(pty.cursorVisible());
    }
}

TEST(PtyInput, RepliesReportsAndCutSequencesLeaveNoCharacter) {
    PtyTerminal pty;
    startEditing(pty);
    // Mouse reports of the right button, which the editor leaves alone.
    pty.write(
        "A\x1b[<2;10;10M"      // SGR mouse report
        "B\x1b[M\"!!"          // X10
        "C\x1b[34;10;5M"       // urxvt
        "D\x1b[I\x1b[O"        // focus in and out
        "E\x1b[?64;1;2;6;22c"  // device attributes
        "F\x1b[?25;1$y"        // a mode report
        "G\x1b]11;rgb:0000/0000/0000\x1b\\"
        "H\x1b[12;");  // cut: the rest never comes
    ASSERT_TRUE(pty.waitFor([&] { return pty.cursorAt(0, 8); }));
    pty.pump(150);
    pty.write("I");
    ASSERT_TRUE(pty.waitFor([&] { return pty.cursorAt(0, 9); }));
    pty.pump(100);
    EXPECT_EQ(pty.row(0), padded("ABCDEFGHI"));
    for (int r = 1; r < 24; ++r) EXPECT_EQ(pty.row(r), padded("")) << "row " << r;
}

// A paste whose end marker never comes is over after half a second without a byte:
// F10 opens the menu again. A shorter pause is still the paste, where F10 is text.
TEST(PtyInput, AnUnfinishedPasteEndsAfterAPause) {
    PtyTerminal pty;
    startEditing(pty);
    pty.write("\x1b[200~AB");
    pty.pump(100);
    pty.write("\x1b[21~C\x1b[201~");
    ASSERT_TRUE(pty.waitFor([&] { return pty.cursorAt(0, 7); }));
    pty.write("\x1b[200~D");
    pty.pump(900);
    pty.write("\x1b[21~");
    ASSERT_TRUE(pty.waitFor([&] { return pty.row(1).find("Utilities") != std::string::npos; }))
        << pty.row(1);
    pty.write("E");
    ASSERT_TRUE(pty.waitFor([&] { return pty.row(24).starts_with("F1-help"); }));
    EXPECT_EQ(pty.row(0), padded("AB[21~CD"));
}

// Pastes of the sequences the terminal library crashed on, 300 of them, in reads of
// every size around its 256-byte buffer.
TEST(PtyInput, HostilePastesInReadsOfAnySizeCrashNothing) {
    PtyTerminal pty;
    startEditing(pty);
    std::mt19937 random(5);
    for (int paste = 0; paste < 300 && pty.running(); ++paste) {
        const std::size_t read = 250 + paste % 23;
        pty.writeInReads(hostile::paste(random, read), read);
    }
    ASSERT_TRUE(pty.running()) << "the program ended with " << pty.exitStatus();
    // Still answering: the menu opens, and quitting ends the program normally.
    pty.pump(100);
    pty.write("\x1b[21~");
    ASSERT_TRUE(pty.waitFor([&] { return pty.row(1).find("Utilities") != std::string::npos; }));
    pty.write("Q");
    ASSERT_TRUE(
        pty.waitFor([&] { return pty.row(19).find("SAVE WORK SCREEN ?") != std::string::npos; }));
    pty.write("N\r");
    ASSERT_TRUE(pty.waitFor([&] { return !pty.running(); }));
    EXPECT_EQ(pty.exitStatus(), 0);
}

}  // namespace

#else

TEST(PtyInput, NeedsLibvterm) {
    KELVASTRUM_NEED(false,
                    "libvterm is not installed, so the binary is not tried on a pseudo-terminal "
                    "(apt-get install libvterm-dev)");
}

#endif
