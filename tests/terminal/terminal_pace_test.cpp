// The real binary on a terminal that does not keep up: a terminal that has stopped
// taking output does not hold up a stop, and refused keys neither wait for their beeps
// nor flood the terminal with bells.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "pty_terminal.h"
#include "robust_fixture.h"
#include "temp_dir.h"

namespace {

using ptyterminal::PtyTerminal;

using Clock = std::chrono::steady_clock;

constexpr char f10[] = "\033[21~";

std::string helloImage() {
    Bytes screen = filledScreen(0x0720);
    putBytes(screen, 0, 0, "HELLO", 0x07);
    return std::string(screen.begin(), screen.end());
}

class TerminalPace : public ::testing::Test {
  protected:
    void SetUp() override { dir.write("work.scr", filledScreen(0x0720)); }
    TempDir dir;
};

// The system call the process is in, as the kernel shows it; -1 when not known.
long currentSystemCall(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    in >> number;
    return number;
}

// Nobody reads the terminal: the menu opened and closed key by key fills its output
// until the program blocks writing. SIGTERM ends it all the same, with the work saved
// and the modes given back.
TEST_F(TerminalPace, AStalledTerminalDoesNotHoldUpAStop) {
    PtyTerminal program;
    program.start({.args = {"work.scr"}, .dir = dir.path(), .controlling = false});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.readUntil("OVRWRT"));
    ASSERT_TRUE(program.type("HELLO"));
    program.pump(300);
    if (currentSystemCall(program.pid()) < 0) {
        GTEST_SKIP() << "/proc does not show the program's system call, so a stalled write "
                        "cannot be told from a wait";
    }

    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    int blockedLooks = 0;
    for (bool menu = false; blockedLooks < 20; menu = !menu) {
        ASSERT_LT(Clock::now(), giveUp) << "the program's output never stalled";
        program.typeIfRoom(menu ? "E" : f10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        blockedLooks = currentSystemCall(program.pid()) == SYS_write ? blockedLooks + 1 : 0;
    }

    const auto stopped = Clock::now();
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(10)) << "SIGTERM did not end a program blocked on its terminal";
    EXPECT_LT(Clock::now() - stopped, std::chrono::seconds(4));
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
    const Bytes saved = dir.read("work.scr.save");
    EXPECT_EQ(std::string(saved.begin(), saved.end()), helloImage());
    EXPECT_TRUE(program.modesGivenBack());
}

// 200 Tabs at the name prompt are 200 refused keys, each a beep of 50 units: they are
// gone at once, and the bell rings at most once per 100 ms.
TEST_F(TerminalPace, RefusedKeysDoNotWaitForTheirBeeps) {
    PtyTerminal program;
    program.start({.args = {"work.scr"}, .dir = dir.path(), .controlling = false});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.readUntil("OVRWRT"));
    ASSERT_TRUE(program.type(std::string(f10) + "S"));
    ASSERT_TRUE(program.readUntil("FILE NAME:"));
    program.forgetOutput();
    const auto typed = Clock::now();
    ASSERT_TRUE(program.type(std::string(200, '\t') + "Z"));
    ASSERT_TRUE(program.readUntil("Z", 10)) << "the key after the Tabs never came through";
    const auto took = Clock::now() - typed;
    EXPECT_LT(took, std::chrono::seconds(2));
    const auto bells = std::count(program.output().begin(), program.output().end(), '\a');
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    EXPECT_GE(bells, 1);
    EXPECT_LE(bells, ms / 100 + 1) << bells << " bells in " << ms << " ms";
}

}  // namespace
