// The real binary stopped from outside: a signal in tmux, a crash, a terminal that goes
// away. The work is saved byte for byte, the terminal is given back each way out.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../files/temp_dir.h"
#include "robust_fixture.h"
#include "tmux_pane.h"

namespace {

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
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    winsize size{25, 80, 0, 0};
    ::ioctl(slave, TIOCSWINSZ, &size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();  // no controlling terminal: closing the pty sends no hang-up
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::close(slave);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
        ::setenv("TERM", "xterm-256color", 1);
        ::execl(KELVASTRUM_BINARY, KELVASTRUM_BINARY, "work.scr", static_cast<char*>(nullptr));
        ::_exit(121);
    }
    ::close(slave);
    // Read what the program draws until the status line is up, type, wait for the echo.
    std::string shown;
    auto readUntil = [&](const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shown.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd watch{master, POLLIN, 0};
            if (::poll(&watch, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<std::size_t>(n));
        }
        return shown.find(text) != std::string::npos;
    };
    EXPECT_TRUE(readUntil("OVRWRT"));
    shown.clear();
    ASSERT_EQ(::write(master, "HELLO", 5), 5);
    EXPECT_TRUE(readUntil("O"));  // the last letter shown: all five were typed
    ::close(master);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the program did not end when its terminal closed";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(asText(dir.read("work.scr.save")), helloImage());
}

}  // namespace
