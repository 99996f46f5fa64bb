// Every signal whose default would end the program, SIGKILL and SIGSTOP aside, in every
// mode the work can be in: the real binary in tmux ends with 128 + the signal (a crash
// by dying of it), gives the terminal back, says where the work went, and leaves the
// work screen byte for byte in work.scr.save and no temporary file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "robust_fixture.h"
#include "tmux_pane.h"

namespace {

using tmuxpane::Pane;
using tmuxpane::readBytes;

struct EndingSignal {
    const char* name;
    int number;
};

std::vector<EndingSignal> endingSignals() {
    return {
        {"HUP", SIGHUP},   {"INT", SIGINT},       {"QUIT", SIGQUIT},   {"TERM", SIGTERM},
        {"USR1", SIGUSR1}, {"USR2", SIGUSR2},     {"ALRM", SIGALRM},   {"STKFLT", SIGSTKFLT},
        {"XCPU", SIGXCPU}, {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF},   {"IO", SIGIO},
        {"PWR", SIGPWR},   {"RTMIN", SIGRTMIN},   {"RTMAX", SIGRTMAX}, {"SEGV", SIGSEGV},
        {"BUS", SIGBUS},   {"FPE", SIGFPE},       {"ILL", SIGILL},     {"ABRT", SIGABRT},
        {"TRAP", SIGTRAP}, {"SYS", SIGSYS},
    };
}

struct Mode {
    const char* name;               // a test name
    const char* keys;               // after HELLO is typed, the cursor at its end
    const char* shown;              // on the screen once the mode is open
    std::vector<const char*> rows;  // the work screen's rows 0.., in attribute 0x07
};

const Mode modes[] = {
    {"editing", "", "F1-help", {"HELLO"}},
    {"prompt", "F10 S", "FILE NAME:", {"HELLO"}},
    {"panel", "F3", "BLANK CHARACTER", {"HELLO"}},
    {"floatingBlock", "Home F5 Right F7 Down", "COPY", {"HELLO", "HE"}},
    {"basicDialog", "F10 3 Enter", "BASIC Line #", {"HELLO"}},
};

std::string expectedWork(const Mode& mode) {
    Bytes screen = filledScreen(0x0720);
    for (std::size_t row = 0; row < mode.rows.size(); ++row) {
        putBytes(screen, static_cast<int>(row), 0, mode.rows[row], 0x07);
    }
    return std::string(screen.begin(), screen.end());
}

bool anyTemporaryFile(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(".kelvastrum-")) return true;
    }
    return false;
}

class SignalTable : public TmuxTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(SignalTable, TheWorkIsSavedAndTheTerminalGivenBack) {
    const Mode& mode = GetParam();
    for (const EndingSignal& signal : endingSignals()) {
        SCOPED_TRACE(std::string("SIG") + signal.name);
        Pane pane;
        const Bytes blank = filledScreen(0x0720);
        std::ofstream(pane.dir / "work.scr", std::ios::binary)
            .write(reinterpret_cast<const char*>(blank.data()), std::streamsize(blank.size()));
        pane.start("work.scr");
        ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
        pane.literal("HELLO");
        ASSERT_TRUE(pane.waitForCursor("5,0")) << pane.screenText();
        if (*mode.keys != '\0') pane.keys(mode.keys);
        ASSERT_TRUE(pane.waitForText(mode.shown)) << pane.screenText();

        pane.signal(std::to_string(signal.number));
        pane.expectTerminalGivenBack("EXIT=" + std::to_string(128 + signal.number));
        EXPECT_NE(pane.screenText().find("the work screen is saved in \"work.scr.save\""),
                  std::string::npos)
            << pane.screenText();
        EXPECT_EQ(readBytes(pane.dir / "work.scr.save"), expectedWork(mode));
        EXPECT_FALSE(std::filesystem::exists(pane.dir / "work.scr.save.1"));
        EXPECT_FALSE(anyTemporaryFile(pane.dir));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SignalTable, ::testing::ValuesIn(modes),
                         [](const ::testing::TestParamInfo<Mode>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
