// The real binary on a pseudo-terminal, with libvterm as the terminal: each write of a
// test reaches the program byte for byte, and what the program writes is shown on
// libvterm's screen, whose cells, cursor and cursor visibility the test reads. libvterm
// also answers the program's queries (device attributes, mode reports); the answers go
// back after replyDelay, as from a terminal that answers late.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace ptyterminal {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class PtyTerminal {
  public:
    explicit PtyTerminal(int rows = 25, int cols = 80) : vt(vterm_new(rows, cols)) {
        static int count = 0;
        dir = fs::temp_directory_path() /
              ("kelvastrum-pty-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(dir);
        vterm_set_utf8(vt, 1);
        vterm_output_set_callback(vt, &PtyTerminal::answer, this);
        screen = vterm_obtain_screen(vt);
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks only{};
            only.settermprop = &PtyTerminal::setProperty;
            return only;
        }();
        vterm_screen_set_callbacks(screen, &callbacks, this);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
        winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) master = slave = -1;
    }
    ~PtyTerminal() {
        if (child > 0 && !ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
        vterm_free(vt);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Runs the program in the scratch directory with these arguments.
    void start(const std::vector<std::string>& args, const std::string& term = "xterm-256color") {
        ASSERT_GE(master, 0) << "no pseudo-terminal";
        child = ::fork();
        if (child == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
            if (slave > 2) ::close(slave);
            ::close(master);
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", term.c_str(), 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("COLORTERM");
            ::setenv("ASAN_OPTIONS", "handle_segv=0:handle_abort=0", 1);
            std::vector<char*> argv{const_cast<char*>(KELVASTRUM_BINARY)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }

    // One write(); the bytes wait in the terminal's input until the program reads them.
    void write(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            if (done < bytes.size()) pump(1);
        }
    }
    // Writes the bytes in pieces of size, each once the program has read the one before:
    // the program reads them one piece at a time.
    void writeInReads(const std::string& bytes, std::size_t size) {
        for (std::size_t at = 0; at < bytes.size() && running(); at += size) {
            write(bytes.substr(at, size));
            waitFor([&] { return unread() == 0; }, 2000);
        }
    }
    void resize(int rows, int cols) {
        vterm_set_size(vt, rows, cols);
        winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        ::ioctl(master, TIOCSWINSZ, &size);  // the program gets SIGWINCH
    }

    // Shows what the program wrote and sends due answers, until the condition holds or
    // the time is up.
    bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (!condition()) {
            if (Clock::now() >= deadline) return false;
            pump(5);
        }
        return true;
    }
    // Reads the program's output for ms milliseconds.
    void pump(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        do {
            sendDueAnswers();
            pollfd watch{master, POLLIN, 0};
            if (::poll(&watch, 1, 1) > 0 && (watch.revents & POLLIN) != 0) {
                char buffer[8192];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) {
                    written.append(buffer, static_cast<std::size_t>(n));
                    vterm_input_write(vt, buffer, static_cast<std::size_t>(n));
                }
            }
            reap();
        } while (Clock::now() < until);
    }

    // The text of a row, one UTF-8 character per cell.
    std::string row(int r) const {
        std::string text;
        int rows = 0, cols = 0;
        vterm_get_size(vt, &rows, &cols);
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
            text += encodeUtf8(cell.chars[0] == 0 ? U' ' : cell.chars[0]);
        }
        return text;
    }
    bool rowIs(int r, const std::string& text) const { return row(r) == text; }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos;
    }
    bool cursorAt(int r, int c) const { return cursor().row == r && cursor().col == c; }
    bool cursorVisible() const { return visible; }
    // Everything the program has written.
    const std::string& output() const { return written; }

    bool running() {
        reap();
        return !ended;
    }
    // How the program ended: its exit code, or 128 + the signal that killed it.
    int exitStatus() const {
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WEXITSTATUS(status);
    }

    std::chrono::milliseconds replyDelay{0};
    fs::path dir;

  private:
    static void answer(const char* bytes, std::size_t length, void* user) {
        auto* self = static_cast<PtyTerminal*>(user);
        self->answers.push_back({Clock::now() + self->replyDelay, std::string(bytes, length)});
    }
    static int setProperty(VTermProp property, VTermValue* value, void* user) {
        if (property == VTERM_PROP_CURSORVISIBLE) {
            static_cast<PtyTerminal*>(user)->visible = value->boolean != 0;
        }
        return 1;
    }
    void sendDueAnswers() {
        while (!answers.empty() && answers.front().due <= Clock::now()) {
            const std::string bytes = answers.front().bytes;
            answers.pop_front();
            if (::write(master, bytes.data(), bytes.size()) < 0) return;
        }
    }
    // Bytes written to the program that it has not read yet.
    int unread() const {
        int count = 0;
        ::ioctl(slave, FIONREAD, &count);
        return count;
    }
    void reap() {
        if (child > 0 && !ended && ::waitpid(child, &status, WNOHANG) == child) ended = true;
    }
    struct Answer {
        Clock::time_point due;
        std::string bytes;
    };
    VTerm* vt;
    VTermScreen* screen = nullptr;
    int master = -1;
    int slave = -1;
    pid_t child = -1;
    bool ended = false;
    int status = 0;
    bool visible = true;
    std::string written;
    std::deque<Answer> answers;
};

}  // namespace ptyterminal
