// Programs in tmux, in a private server (its own socket, no configuration) and a scratch
// directory. start() runs the real binary in window 1, an 80x25 pane, between two
// snapshots of the terminal's modes; window 0 stays current, so a bell in window 1 is
// recorded in its flags. run() runs any command line as the pane's only window, which
// is read back cell by cell (cells()) or as text with its history (text()).
//
// Under a TERM with back-colour erase (xterm-256color) ncurses clears runs of blanks
// with the erase sequences, and tmux's capture-pane leaves out the cleared cells at a
// line's end. Such a program is therefore watched through a second tmux server whose
// pane shows a client of the first under tmux-256color, which has no back-colour
// erase: that tmux draws every blank itself, and the second pane holds each cell as a
// user's terminal would show it.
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
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "captured_cells.h"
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
    // term is the TERM of what run() runs.
    explicit Pane(std::string term = "xterm-256color") : term_(std::move(term)) {
        socket = "kelvastrum-robust-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
        dir = fs::temp_directory_path() / socket;
        fs::create_directories(dir);
    }
    ~Pane() {
        tmux("kill-server");
        viewer_.reset();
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

    // Runs `command` (a shell command line) in the directory under the pane's TERM, in
    // a pane of 80 x rows, between the lines BEFORE and EXIT=<its exit status>.
    void run(const std::string& command, int rows = 25) {
        target_ = "robust";
        std::ofstream script(dir / "run.sh");
        script << "cd " << quoted(dir.string()) << "\n"
               << "echo BEFORE\n"
               << "env TERM=" << term_ << " LANG=C.UTF-8 " << command << "\n"
               << "echo EXIT=$?\n"
               << "exec sleep 600\n";
        script.close();
        tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -s robust 'sh " +
             (dir / "run.sh").string() + "' \\; set -g status off \\; set -g history-limit 5000");
        if (!watched()) return;
        viewer_ = std::make_unique<Pane>();
        viewer_->target_ = "robust";
        viewer_->tmux(
            "new-session -d -x 80 -y 25 -s robust 'env -u TMUX TERM=tmux-256color "
            "LANG=C.UTF-8 tmux -L " +
            socket + " attach -t robust' \\; set -g status off");
    }

    // Key names as tmux knows them (F10, Enter, C-c ...), or text as it is.
    void keys(const std::string& names) { tmux("send-keys -t " + target_ + " " + names); }
    void literal(const std::string& text) {
        tmux("send-keys -t " + target_ + " -l " + quoted(text));
    }
    // Sends bytes as they are, as typing them would.
    void type(const std::string& bytes) {
        std::string hex;
        char digits[4];
        for (unsigned char c : bytes) {
            std::snprintf(digits, sizeof digits, " %02x", c);
            hex += digits;
        }
        if (!hex.empty()) tmux("send-keys -t " + target_ + " -H" + hex);
    }

    // The pane's 25 rows; withColours keeps the escape sequences of the colours.
    std::vector<std::string> rows(bool withColours = false) {
        std::stringstream text(tmux(std::string("capture-pane -p -N ") +
                                    (withColours ? "-e " : "") + "-t " + target_));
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
    // What the terminal shows, cell by cell (through the watching server where there
    // is one).
    std::vector<Shown> cells() {
        Pane& shown = watched() ? *viewer_ : *this;
        return parseCapture(shown.tmux("capture-pane -p -e -N -t " + shown.target_));
    }
    // The pane's text with its history, wrapped lines joined.
    std::string text() { return tmux("capture-pane -p -J -S - -t " + target_); }
    // True when run()'s TERM erases with the background colour.
    bool watched() const { return term_.find("xterm") != std::string::npos; }

    std::string format(const std::string& spec, const std::string& target = "") {
        std::string value =
            tmux("display -p -t " + (target.empty() ? target_ : target) + " '" + spec + "'");
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    std::string cursor() { return format("#{cursor_x},#{cursor_y}"); }

    // Polls until the condition holds; false after the time is up.
    bool waitFor(const std::function<bool()>& condition, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return condition();
    }
    // Until the text is on the screen; waitForOutput looks in the history too.
    bool waitForText(const std::string& text, int seconds = 10) {
        return waitFor([&] { return screenText().find(text) != std::string::npos; }, seconds);
    }
    bool waitForOutput(const std::string& part, int seconds = 10) {
        return waitFor([&] { return text().find(part) != std::string::npos; }, seconds);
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
    std::string term_;
    std::string target_ = "robust:1";
    std::unique_ptr<Pane> viewer_;  // watches a pane whose TERM erases with the background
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
