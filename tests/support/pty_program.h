// The real binary on a pseudo-terminal of the test's own, 80x25, in a directory the test
// gives: the test reads every byte the program writes (or none, to stall it), types,
// signals it and waits for its end. The program has no controlling terminal, so closing
// the pseudo-terminal sends it no hang-up.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

class PtyProgram {
  public:
    // fileBytes limits the size of the files the program may write (RLIMIT_FSIZE);
    // program is the binary to run.
    PtyProgram(const std::string& dir, const char* fileName, rlim_t fileBytes = RLIM_INFINITY,
               const char* program = KELVASTRUM_BINARY) {
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        winsize size{25, 80, 0, 0};
        ::ioctl(slave, TIOCSWINSZ, &size);
        ::tcgetattr(slave, &modesBefore);
        child = ::fork();
        if (child == 0) {
            ::setsid();
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            ::close(master);
            ::close(slave);
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("HOME", dir.c_str(), 1);
            const rlimit limit{fileBytes, fileBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execl(program, program, fileName, static_cast<char*>(nullptr));
            ::_exit(121);
        }
        ::close(slave);
    }
    ~PtyProgram() {
        if (child > 0 && !ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        if (master >= 0) ::close(master);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return child > 0; }
    pid_t pid() const { return child; }

    // Reads what the program writes until text has come; false after the time is up.
    bool readUntil(const std::string& text, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (shown.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            if (!readSome(100)) break;
        }
        return shown.find(text) != std::string::npos;
    }
    // Reads for the whole time given.
    void readFor(int milliseconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < deadline) readSome(10);
    }
    bool type(const std::string& bytes) {
        return ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Types without waiting; false when the terminal's input is full (the program is
    // not reading).
    bool typeIfRoom(const std::string& bytes) {
        pollfd watch{master, POLLOUT, 0};
        return ::poll(&watch, 1, 0) > 0 && type(bytes);
    }
    void signal(int number) { ::kill(child, number); }
    void closeTerminal() {
        ::close(master);
        master = -1;
    }
    // Waits for the end; false when the program is still running after the time.
    bool waitForEnd(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ended = true;
        return true;
    }
    // The exit code, or -1 when the program did not exit by itself.
    int exitCode() const { return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    // Whether the terminal's modes are back to what they were before the program ran.
    bool modesGivenBack() const {
        termios now{};
        if (master < 0 || ::tcgetattr(master, &now) != 0) return false;
        return now.c_iflag == modesBefore.c_iflag && now.c_oflag == modesBefore.c_oflag &&
               now.c_lflag == modesBefore.c_lflag && now.c_cflag == modesBefore.c_cflag;
    }

    std::string shown;  // everything read so far

  private:
    bool readSome(int timeoutMs) {
        pollfd watch{master, POLLIN, 0};
        if (::poll(&watch, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        shown.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int master = -1;
    pid_t child = -1;
    int status = 0;
    bool ended = false;
    termios modesBefore{};
};
