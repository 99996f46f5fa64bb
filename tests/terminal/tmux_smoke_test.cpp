// The real binary in a real terminal: tmux runs it in an 80x25 pane, keys go in with
// send-keys and the pane is read back. Few and coarse on purpose: the behaviour itself
// is tested through the script host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string runCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

bool tmuxInstalled() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One tmux server of its own (a private socket, no configuration) with one 80x25 pane
// that runs the program between two snapshots of the terminal's modes.
class TmuxPane {
  public:
    TmuxPane() {
        static int count = 0;
        socket = "kelvastrum-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        dir = fs::temp_directory_path() / socket;
        fs::create_directories(dir);
    }
    ~TmuxPane() {
        tmux("kill-server");
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string tmux(const std::string& arguments) {
        return runCommand("LANG=C.UTF-8 tmux -L " + socket + " -f /dev/null " + arguments +
                          " 2>&1");
    }

    // Starts the program with TERM=term and the given command-line words; work.scr is
    // a blank screen image (opening it skips the title screen's pause).
    void start(const std::string& term, const std::string& words = "work.scr") {
        std::ofstream image(dir / "work.scr", std::ios::binary);
        for (int cell = 0; cell < 2000; ++cell) image << ' ' << '\x07';
        image.close();
        std::ofstream script(dir / "run.sh");
        script << "cd '" << dir.string() << "'\n"
               << "stty -g > modes-before\n"
               << "echo BEFORE\n"
               << "sh -c 'echo $$ > pid; exec env TERM=" << term << " LANG=C.UTF-8 "
               << KELVASTRUM_BINARY << " " << words << "'\n"
               << "echo EXIT=$?\n"
               << "stty -g > modes-after\n"
               << "exec sleep 600\n";
        script.close();
        tmux("new-session -d -x 80 -y 25 -s pane 'sh " + (dir / "run.sh").string() + "'");
    }

    void keys(const std::string& names) { tmux("send-keys -t pane " + names); }

    std::vector<std::string> rows(bool withColours = false) {
        std::stringstream text(
            tmux(std::string("capture-pane -p -N ") + (withColours ? "-e " : "") + "-t pane"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        lines.resize(25);
        return lines;
    }
    std::string row(int index) { return rows()[static_cast<std::size_t>(index)]; }
    std::string cursor() { return format("#{cursor_x},#{cursor_y}"); }
    std::string format(const std::string& spec) {
        std::string value = tmux("display -p -t pane '" + spec + "'");
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    std::string screenText() {
        std::string all;
        for (const std::string& line : rows()) all += line + "\n";
        return all;
    }

    // Polls the pane until the condition holds; false after five seconds.
    bool waitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return condition();
    }
    bool waitForText(const std::string& text) {
        return waitFor([&] { return screenText().find(text) != std::string::npos; });
    }
    bool waitForStatusLine() {
        return waitFor([&] { return row(24).starts_with("F1-help  file["); });
    }
    bool waitForCursor(const std::string& position) {
        return waitFor([&] { return cursor() == position; });
    }
    // Quits by the menu (F10, Q), declining to save the work screen when asked.
    void quit() {
        keys("F10");
        keys("Q");
        waitFor([&] {
            std::string text = screenText();
            return text.find("SAVE WORK SCREEN ?") != std::string::npos ||
                   text.find("EXIT=") != std::string::npos;
        });
        if (screenText().find("SAVE WORK SCREEN ?") != std::string::npos) keys("N Enter");
    }

    // The terminal is as it was: the normal screen with what was on it, the same modes.
    void expectTerminalGivenBack(const std::string& exitLine) {
        ASSERT_TRUE(waitForText(exitLine)) << screenText();
        EXPECT_EQ(format("#{alternate_on}"), "0");
        EXPECT_EQ(format("#{cursor_flag}"), "1");
        EXPECT_NE(screenText().find("BEFORE"), std::string::npos) << screenText();
        ASSERT_TRUE(waitFor([&] { return fs::exists(dir / "modes-after"); }));
        EXPECT_EQ(readFile(dir / "modes-after"), readFile(dir / "modes-before"));
    }

    fs::path dir;

  private:
    std::string socket;
};

class TmuxSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmuxInstalled()) {
            GTEST_SKIP() << "tmux is not installed, so the real binary is not tried in a "
                            "terminal (apt-get install tmux)";
        }
    }
};

TEST_F(TmuxSmoke, StatusLineTypingAndQuittingGiveTheTerminalBack) {
    TmuxPane pane;
    pane.start("tmux-256color");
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
        TmuxPane pane;
        pane.start(term);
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
    TmuxPane pane;
    pane.start("tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    const std::string pid = readFile(pane.dir / "pid");
    ASSERT_FALSE(pid.empty());
    runCommand("kill -TERM " + pid);
    pane.expectTerminalGivenBack("EXIT=143");
}

TEST_F(TmuxSmoke, ASmallWindowShowsANoticeUntilItIsEnlarged) {
    TmuxPane pane;
    pane.start("tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    pane.keys("x");
    pane.tmux("resize-window -t pane -x 60 -y 20");
    EXPECT_TRUE(pane.waitForText("This terminal is 60 columns by 20 rows.")) << pane.screenText();
    pane.tmux("resize-window -t pane -x 80 -y 25");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    EXPECT_TRUE(pane.row(0).starts_with("x ")) << pane.row(0);
    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");
}

TEST_F(TmuxSmoke, AnUnknownTermIsNamed) {
    TmuxPane pane;
    pane.start("no-such-terminal");
    EXPECT_TRUE(pane.waitForText("unknown terminal type \"no-such-terminal\""))
        << pane.screenText();
    pane.expectTerminalGivenBack("EXIT=1");
}

}  // namespace
