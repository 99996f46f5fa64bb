// The real binary in tmux: a private server (its own socket, no configuration) whose
// window 1 runs the program in an 80x25 pane between two snapshots of the terminal's
// modes, in a scratch directory. Window 0 stays current, so a bell in window 1 is
// recorded in its flags.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tool_check.h"

namespace tmuxpane {

namespace fs = std::filesystem;

inline std::string runCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

inline bool tmuxInstalled() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shell word in single quotes.
inline std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class Pane {
  public:
    Pane() {
        socket = "kelvastrum-robust-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
        dir = fs::temp_directory_path() / socket;
        fs::create_directories(dir);
    }
    ~Pane() {
        tmux("kill-server");
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    std::string tmux(const std::string& arguments) {
        return runCommand("LANG=C.UTF-8 tmux -L " + socket + " -f /dev/null " + arguments +
                          " 2>&1");
    }

    // Starts the program in window 1 with the words (already shell-quoted) after its
    // name, after the shell commands of setup. The pane's title is "before" until
    // something sets another.
    void start(const std::string& words, const std::string& term = "xterm-256color",
               const std::string& setup = "") {
        std::ofstream script(dir / "run.sh");
        script << "cd " << quoted(dir.string()) << "\n"
               << "ulimit -c 0\n"
               << setup << "\n"
               << "stty -g > modes-before\n"
               << "echo BEFORE\n"
               // HOME is the scratch directory (its name needs no quotes): a rescue
               // that finds no other place never writes into the real home. A
               // sanitizer build must die of a crash signal as the plain build does,
               // not report it and exit with its own code.
               << "sh -c 'echo $$ > pid; exec env TERM=" << term << " LANG=C.UTF-8 "
               << "HOME=" << dir.string() << " "
               << "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
                  "handle_abort=0 "
               << KELVASTRUM_BINARY << " " << words << "'\n"
               << "echo EXIT=$?\n"
               << "stty -g > modes-after\n"
               << "exec sleep 600\n";
        script.close();
        tmux("new-session -d -x 80 -y 25 -s robust 'exec sleep 600'");
        tmux("new-window -d -t robust:1 'sh " + (dir / "run.sh").string() + "'");
        tmux("select-pane -t robust:1 -T before");
    }

    void keys(const std::string& names) { tmux("send-keys -t robust:1 " + names); }
    void literal(const std::string& text) { tmux("send-keys -t robust:1 -l " + quoted(text)); }

    // The pane's 25 rows; withColours keeps the escape sequences of the colours.
    std::vector<std::string> rows(bool withColours = false) {
        std::stringstream text(
            tmux(std::string("capture-pane -p -N ") + (withColours ? "-e " : "") + "-t robust:1"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        lines.resize(25);
        return lines;
    }
    std::string row(int index) { return rows()[static_cast<std::size_t>(index)]; }
    std::string screenText() {
        std::string all;
        for (const std::string& line : rows()) all += line + "\n";
        return all;
    }
    std::string format(const std::string& spec, const std::string& target = "robust:1") {
        std::string value = tmux("display -p -t " + target + " '" + spec + "'");
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    std::string cursor() { return format("#{cursor_x},#{cursor_y}"); }

    // Polls until the condition holds; false after the time is up.
    bool waitFor(const std::function<bool()>& condition, int seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return condition();
    }
    bool waitForText(const std::string& text, int seconds = 5) {
        return waitFor([&] { return screenText().find(text) != std::string::npos; }, seconds);
    }
    bool waitForStatusLine() {
        return waitFor([&] { return row(24).starts_with("F1-help  file["); });
    }
    bool waitForCursor(const std::string& position) {
        return waitFor([&] { return cursor() == position; });
    }

    // The program's process id, once it has started.
    std::string pid() {
        waitFor([&] { return fs::exists(dir / "pid"); });
        std::string id = readBytes(dir / "pid");
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }
    void signal(const std::string& name) { runCommand("kill -" + name + " " + pid()); }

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
        EXPECT_EQ(format("#{mouse_any_flag}#{mouse_sgr_flag}"), "00");  // mouse reports off
        EXPECT_NE(screenText().find("BEFORE"), std::string::npos) << screenText();
        // The shell makes the file before stty has written into it.
        ASSERT_TRUE(waitFor([&] { return !readBytes(dir / "modes-after").empty(); }));
        EXPECT_EQ(readBytes(dir / "modes-after"), readBytes(dir / "modes-before"));
    }

    fs::path dir;

  private:
    static inline int count = 0;
    std::string socket;
};

}  // namespace tmuxpane

class TmuxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(tmuxpane::tmuxInstalled(),
                        "tmux is not installed, so the real binary is not tried in a "
                        "terminal (apt-get install tmux)");
    }
};
