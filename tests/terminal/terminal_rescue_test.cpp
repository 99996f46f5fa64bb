// The real binary stopped from outside: a signal in tmux, a crash, a terminal that goes
// away. The work is saved byte for byte, the terminal is given back each way out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pty_terminal.h"
#include "robust_fixture.h"
#include "temp_dir.h"
#include "tmux_pane.h"

namespace {

using ptyterminal::PtyTerminal;

using tmuxpane::Pane;
using tmuxpane::readBytes;

std::string asText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A blank work.scr: opening it skips the title's pause.
void writeBlankImage(const std::filesystem::path& dir) {
    const Bytes blank = filledScreen(0x0720);
    std::ofstream(dir / "work.scr", std::ios::binary)
        .write(reinterpret_cast<const char*>(blank.data()), std::streamsize(blank.size()));
}

std::string helloImage() {
    Bytes screen = filledScreen(0x0720);
    putBytes(screen, 0, 0, "HELLO", 0x07);
    return asText(screen);
}

void typeHello(Pane& pane) {
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.literal("HELLO");
    ASSERT_TRUE(pane.waitForCursor("5,0")) << pane.screenText();
}

class TerminalRescue : public TmuxTest {};

TEST_F(TerminalRescue, ASignalSavesTheWorkBesideTheFile) {
    struct Case {
        const char* signal;
        const char* exitLine;
        bool saveExists;  // an earlier rescue is kept: the next number is taken
        const char* savedName;
    };
    const Case cases[] = {
        {"HUP", "EXIT=129", false, "work.scr.save"},
        {"TERM", "EXIT=143", true, "work.scr.save.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        Pane pane;
        writeBlankImage(pane.dir);
        if (c.saveExists) std::ofstream(pane.dir / "work.scr.save") << "earlier";
        pane.start("work.scr");
        if (c.saveExists) {  // offered first; a key keeps it for later
            ASSERT_TRUE(pane.waitForText("UNSAVED WORK \"work.scr.save\"")) << pane.screenText();
            pane.literal(" ");
        }
        typeHello(pane);
        pane.signal(c.signal);
        pane.expectTerminalGivenBack(c.exitLine);
        EXPECT_EQ(readBytes(pane.dir / c.savedName), helloImage());
        if (c.saveExists) {
            EXPECT_EQ(readBytes(pane.dir / "work.scr.save"), "earlier");
        }
        EXPECT_NE(pane.screenText().find(std::string("kelvastrum: stopped; the work screen is "
                                                     "saved in \"") +
                                         c.savedName + "\""),
                  std::string::npos)
            << pane.screenText();
    }
}

TEST_F(TerminalRescue, AnOpenMenuIsNotSaved) {
    Pane pane;
    writeBlankImage(pane.dir);
    pane.start("work.scr");
    typeHello(pane);
    pane.keys("F10");
    ASSERT_TRUE(pane.waitForText("dit screen")) << pane.screenText();
    pane.signal("HUP");
    pane.expectTerminalGivenBack("EXIT=129");
    EXPECT_EQ(readBytes(pane.dir / "work.scr.save"), helloImage());
}

// SIGKILL cannot be caught: what remains is the copy kept once the keyboard had rested.
// The next start names it, and saving its work under the file's own name removes it.
TEST_F(TerminalRescue, AfterSigkillTheRecoveryCopyHoldsTheWork) {
    Pane pane;
    writeBlankImage(pane.dir);
    pane.start("work.scr");
    typeHello(pane);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    pane.signal("KILL");
    ASSERT_TRUE(pane.waitForText("EXIT=137")) << pane.screenText();
    EXPECT_EQ(readBytes(pane.dir / "work.scr.save"), helloImage());

    pane.tmux("kill-server");
    ASSERT_TRUE(pane.waitFor([&] { return !pane.tmux("has-session -t robust").empty(); }));
    pane.start("work.scr");
    ASSERT_TRUE(pane.waitForText("UNSAVED WORK \"work.scr.save\"")) << pane.screenText();
    pane.literal("r");  // restores it; the work still belongs to work.scr
    ASSERT_TRUE(pane.waitFor([&] { return pane.row(0).starts_with("HELLO"); }))
        << pane.screenText();
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    EXPECT_TRUE(pane.row(24).starts_with("F1-help  file[work.scr ")) << pane.screenText();
    pane.keys("F10 S Enter");
    EXPECT_TRUE(pane.waitFor([&] { return !std::filesystem::exists(pane.dir / "work.scr.save"); }));
    EXPECT_EQ(readBytes(pane.dir / "work.scr"), helloImage());
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
    EXPECT_FALSE(std::filesystem::exists(pane.dir / "work.scr.save.1"));
}

// Two windows on one screen image, each a real program: each keeps a copy of its own,
// locked for its whole run, so neither is offered, restored or removed by the other.
// After a kill, the next start offers only the dead program's copy.
TEST_F(TerminalRescue, TwoWindowsOnOneScreenImageKeepTheirOwnCopies) {
    namespace fs = std::filesystem;
    Pane one;
    writeBlankImage(one.dir);
    const fs::path image = one.dir / "work.scr";
    const fs::path firstCopy = one.dir / "work.scr.save";
    const fs::path secondCopy = one.dir / "work.scr.save.1";
    one.start("work.scr");
    typeHello(one);
    ASSERT_TRUE(one.waitFor([&] { return fs::exists(firstCopy); }));

    Pane two;  // the copy is held: no question, the work is the screen image
    two.start(image.string());
    ASSERT_TRUE(two.waitForStatusLine()) << two.screenText();
    two.literal("TWO");
    ASSERT_TRUE(two.waitForCursor("3,0")) << two.screenText();
    ASSERT_TRUE(two.waitFor([&] { return fs::exists(secondCopy); }));
    Bytes twoWork = filledScreen(0x0720);
    putBytes(twoWork, 0, 0, "TWO", 0x07);
    EXPECT_EQ(readBytes(secondCopy), asText(twoWork));
    EXPECT_EQ(readBytes(firstCopy), helloImage());

    one.signal("KILL");
    ASSERT_TRUE(one.waitForText("EXIT=137")) << one.screenText();
    Pane three;  // offered the dead program's copy only: the other is still held
    three.start(image.string());
    ASSERT_TRUE(three.waitForText("work.scr.save\" ")) << three.screenText();
    EXPECT_EQ(three.row(24).find("+1"), std::string::npos) << three.screenText();
    three.literal("r");
    ASSERT_TRUE(three.waitFor([&] { return three.row(0).starts_with("HELLO"); }))
        << three.screenText();
    ASSERT_TRUE(three.waitForStatusLine()) << three.screenText();
    three.keys("F10 S Enter");
    EXPECT_TRUE(three.waitFor([&] { return !fs::exists(firstCopy); }));
    EXPECT_EQ(readBytes(image), helloImage());
    EXPECT_EQ(readBytes(secondCopy), asText(twoWork));

    two.quit();  // declines to save: its own copy goes with it
    two.expectTerminalGivenBack("EXIT=0");
    EXPECT_FALSE(fs::exists(secondCopy));
    three.quit();
    three.expectTerminalGivenBack("EXIT=0");
}

// Under a file size limit the signal the limit raises does not end the program: the
// save fails as the write error it is, and the old file stays.
TEST_F(TerminalRescue, ASaveBeyondTheFileSizeLimitIsAWriteError) {
    Pane pane;
    const Bytes old = filledScreen(0x1F4F);
    std::ofstream(pane.dir / "work.scr", std::ios::binary)
        .write(reinterpret_cast<const char*>(old.data()), std::streamsize(old.size()));
    pane.start("work.scr", "xterm-256color", "ulimit -f 3");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.literal("X");
    ASSERT_TRUE(pane.waitForCursor("1,0")) << pane.screenText();
    pane.keys("F10 S Enter");
    ASSERT_TRUE(pane.waitForText("WRITE ERROR  \"work.scr\"")) << pane.screenText();
    EXPECT_EQ(readBytes(pane.dir / "work.scr"), asText(old));
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
    for (const auto& entry : std::filesystem::directory_iterator(pane.dir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".kelvastrum-"));
    }
}

// Every way out leaves the terminal's modes and screen as they were.
TEST_F(TerminalRescue, EveryWayOutGivesTheTerminalBack) {
    struct Case {
        const char* name;
        const char* signal;  // nullptr: quit from the menu
        const char* exitLine;
    };
    const Case cases[] = {
        {"quit", nullptr, "EXIT=0"},
        {"interrupt sent from outside", "INT", "EXIT=130"},
        {"segmentation fault", "SEGV", "EXIT=139"},
        {"abort, as a failed assertion does", "ABRT", "EXIT=134"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pane pane;
        writeBlankImage(pane.dir);
        pane.start("work.scr");
        typeHello(pane);
        if (c.signal == nullptr) {
            pane.keys("F10 Q");
            ASSERT_TRUE(pane.waitForText("SAVE WORK SCREEN ?")) << pane.screenText();
            pane.keys("N Enter");
        } else {
            pane.signal(c.signal);
        }
        pane.expectTerminalGivenBack(c.exitLine);
    }
}

// The terminal goes away without a signal (a pseudo-terminal that is not the program's
// controlling terminal is closed): reading it fails, and the work is rescued.
TEST(LostTerminal, TheWorkIsSavedWhenTheTerminalCloses) {
    TempDir dir;
    writeBlankImage(dir.path());
    PtyTerminal program;
    program.start({.args = {"work.scr"}, .dir = dir.path(), .controlling = false});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(program.readUntil("OVRWRT"));
    program.forgetOutput();
    ASSERT_TRUE(program.type("HELLO"));
    EXPECT_TRUE(program.readUntil("O"));  // the last letter shown: all five were typed
    program.closeTerminal();
    ASSERT_TRUE(program.waitForEnd(10)) << "the program did not end when its terminal closed";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(asText(dir.read("work.scr.save")), helloImage());
}

}  // namespace
