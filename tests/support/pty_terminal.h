// The real binary on a pseudo-terminal of the test's own: each write of a test reaches
// the program byte for byte, and the test reads every byte the program writes (or none,
// to stall it), signals it and waits for its end. Built with libvterm, what the program
// writes is also shown on libvterm's screen, whose cells, cursor and cursor visibility
// the test reads; libvterm then answers the program's queries (device attributes, mode
// reports), the answers going back after replyDelay, as from a terminal that answers
// late. Answers, like everything else, travel only while the test reads (pump, waitFor,
// readUntil).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#if KELVASTRUM_HAVE_VTERM
#include <vterm.h>
#endif

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/utf8.h"

namespace ptyterminal {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How the program is started.
struct Start {
    std::vector<std::string> args;  // the words after the program's name
    std::string term = "xterm-256color";
    fs::path dir;                      // its directory and home; empty: the terminal's own
    rlim_t fileBytes = RLIM_INFINITY;  // the size of files it may write (RLIMIT_FSIZE)
    std::string program = KELVASTRUM_BINARY;
    // Whether the pseudo-terminal is the program's controlling terminal: without, closing
    // it sends no hang-up, and reading it fails instead.
    bool controlling = true;
};

class PtyTerminal {
  public:
    explicit PtyTerminal(int rows = 25, int cols = 80) {
        static int count = 0;
        dir = fs::temp_directory_path() /
              ("kelvastrum-pty-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(dir);
#if KELVASTRUM_HAVE_VTERM
        vt = vterm_new(rows, cols);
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
#endif
        winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) master = slave = -1;
        if (slave >= 0) ::tcgetattr(slave, &modesBefore);
    }
    ~PtyTerminal() {
        if (child > 0 && !ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        closeTerminal();
#if KELVASTRUM_HAVE_VTERM
        vterm_free(vt);
#endif
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Runs the program in the scratch directory with these arguments.
    void start(const std::vector<std::string>& args, const std::string& term = "xterm-256color") {
        Start how;
        how.args = args;
        how.term = term;
        start(how);
    }
    void start(const Start& how) {
        ASSERT_GE(master, 0) << "no pseudo-terminal";
        const fs::path where = how.dir.empty() ? dir : how.dir;
        child = ::fork();
        if (child == 0) {
            ::setsid();
            if (how.controlling) ::ioctl(slave, TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
            if (slave > 2) ::close(slave);
            ::close(master);
            if (::chdir(where.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", how.term.c_str(), 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("HOME", where.c_str(), 1);
            ::unsetenv("COLORTERM");
            ::setenv("ASAN_OPTIONS", "handle_segv=0:handle_abort=0", 1);
            const rlimit limit{how.fileBytes, how.fileBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::vector<char*> argv{const_cast<char*>(how.program.c_str())};
            for (const std::string& arg : how.args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    bool started() const {
        return child > 0;
    }
    pid_t pid() const {
        return child;
    }

    // One write(), reading nothing: true when all the bytes went in.
    bool type(const std::string& bytes) {
        return ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Types without waiting; false when the terminal's input is full (the program is
    // not reading).
    bool typeIfRoom(const std::string& bytes) {
        pollfd watch{master, POLLOUT, 0};
        return ::poll(&watch, 1, 0) > 0 && type(bytes);
    }
    // All the bytes, reading the program's output whenever the terminal's input is full;
    // they wait in the terminal's input until the program reads them.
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
#if KELVASTRUM_HAVE_VTERM
        vterm_set_size(vt, rows, cols);
#endif
        winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        ::ioctl(master, TIOCSWINSZ, &size);  // the program gets SIGWINCH
    }
    void signal(int number) {
        ::kill(child, number);
    }
    // The terminal goes away.
    void closeTerminal() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
        master = slave = -1;
    }

    // Reads what the program writes (and sends due answers) until the condition holds
    // or the time is up.
    bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (!condition()) {
            if (Clock::now() >= deadline) return false;
            pump(5);
        }
        return true;
    }
    // Reads until the text has come.
    bool readUntil(const std::string& text, int seconds = 10) {
        return waitFor([&] { return written.find(text) != std::string::npos; }, seconds * 1000);
    }
    // Reads the program's output for ms milliseconds.
    void pump(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        do {
            sendDueAnswers();
            pollfd watch{master, POLLIN, 0};
            if (master >= 0 && ::poll(&watch, 1, 1) > 0 && (watch.revents & POLLIN) != 0) {
                char buffer[8192];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) {
                    written.append(buffer, static_cast<std::size_t>(n));
#if KELVASTRUM_HAVE_VTERM
                    vterm_input_write(vt, buffer, static_cast<std::size_t>(n));
#endif
                }
            } else if (master < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            reap();
        } while (Clock::now() < until);
    }
    // Everything the program has written (since the last forgetOutput).
    const std::string& output() const {
        return written;
    }
    void forgetOutput() {
        written.clear();
    }

#if KELVASTRUM_HAVE_VTERM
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
    bool rowIs(int r, const std::string& text) const {
        return row(r) == text;
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos;
    }
    bool cursorAt(int r, int c) const {
        return cursor().row == r && cursor().col == c;
    }
    bool cursorVisible() const {
        return visible;
    }
#endif

    bool running() {
        reap();
        return !ended;
    }
    // Waits for the end without reading the terminal; false when the program is still
    // running after the time.
    bool waitForEnd(int seconds) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (running()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // How the program ended: its exit code, or 128 + the signal that killed it.
    int exitStatus() const {
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WEXITSTATUS(status);
    }
    // The exit code, or -1 when the program did not exit by itself.
    int exitCode() const {
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Whether the terminal's modes are back to what they were before the program ran.
    bool modesGivenBack() const {
        termios now{};
        if (master < 0 || ::tcgetattr(master, &now) != 0) return false;
        return now.c_iflag == modesBefore.c_iflag && now.c_oflag == modesBefore.c_oflag &&
               now.c_lflag == modesBefore.c_lflag && now.c_cflag == modesBefore.c_cflag;
    }

    std::chrono::milliseconds replyDelay{0};
    fs::path dir;  // the terminal's own scratch directory

  private:
#if KELVASTRUM_HAVE_VTERM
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
#endif
    void sendDueAnswers() {
        while (master >= 0 && !answers.empty() && answers.front().due <= Clock::now()) {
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
#if KELVASTRUM_HAVE_VTERM
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    bool visible = true;
#endif
    int master = -1;
    int slave = -1;
    pid_t child = -1;
    bool ended = false;
    int status = 0;
    termios modesBefore{};
    std::string written;
    std::deque<Answer> answers;
};

}  // namespace ptyterminal
