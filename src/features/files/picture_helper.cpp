/*
 * Finds the helper near the running program, starts it on three pipes, and feeds it the request
 * while gathering its picture and its messages in one poll loop. A single deadline covers both
 * that exchange and the wait for the exit; when it passes, the helper's whole process group is
 * killed. Only exit status 0 with a picture that is not empty counts as success. Otherwise what
 * the helper wrote to standard error becomes the error text, and png is left empty.
 */
#include "features/files/picture_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "console/path_parts.h"

extern char** environ;

namespace {

constexpr char helperName[] = "kelvastrum-png";

using Clock = std::chrono::steady_clock;

// The regular-file test matters because a directory can pass the X_OK check too. stat follows
// symbolic links, so a link to a program counts.
bool isProgram(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The directory of the running program, with its final '/'; empty when unknown.
std::string ownDirectory() {
    std::vector<char> self(4096);
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return {};
    // readlink does not end its result with a zero byte, so the length it returned bounds the
    // string.
    const std::string path(self.data(), static_cast<std::size_t>(length));
    return directoryPart(path);
}

// An end of -1 is closed, so closing twice is harmless and the destructor can clean up on every
// return path.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int ends[2];
        // Close-on-exec keeps the original ends out of the helper, which gets just the copies made
        // by dup2. If it inherited the write end of its own input, it would never see that input
        // end.
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
};

// The helper in a process group of its own, so that ending it ends whatever it started;
// with the signals a program normally starts with.
pid_t spawnHelper(const std::string& path, Pipe& in, Pipe& picture, Pipe& message) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, picture.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, message.write, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t standard;
    sigemptyset(&standard);
    // A signal ignored by the parent stays ignored across exec, unlike a handled one, so these are
    // set back to their defaults explicitly.
    sigaddset(&standard, SIGPIPE);
    sigaddset(&standard, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &standard);
    // Group 0 makes the child's own pid its group number, which the kill of -child in
    // runPictureHelper relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(helperName), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up the helper's ends. With a write end still open here, the reads in
    // exchange would never reach end of file and would run into the deadline.
    in.closeRead();
    picture.closeWrite();
    message.closeWrite();
    if (spawned != 0) {
        // posix_spawn returns its error number instead of setting errno, where the caller looks
        // for it.
        errno = spawned;
        return -1;
    }
    return child;
}

// Feeds the request and gathers both outputs until the helper has closed them; false
// when the deadline passes first.
bool exchange(Pipe& in, const std::string& request, Pipe& picture, Pipe& message, std::string& png,
              std::string& said, Clock::time_point deadline) {
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);
    // A non-blocking write may take just part of the request, so this offset says where to go on.
    // A blocking write could deadlock: the helper stuck on a full output pipe, the parent on a
    // full input pipe.
    std::size_t fed = 0;
    if (request.empty()) in.closeWrite();
    // The helper may close its outputs before taking the whole request; the loop ends then too.
    // poll skips pipes already closed, as their descriptor is -1.
    while (picture.read >= 0 || message.read >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watch[3] = {
            {in.write, POLLOUT, 0}, {picture.read, POLLIN, 0}, {message.read, POLLIN, 0}};
        // After an interrupted poll the revents are still 0, so the pass does nothing and the next
        // one works out the remaining time afresh.
        if (::poll(watch, 3, static_cast<int>(left)) < 0 && errno != EINTR) return false;
        if (watch[0].revents != 0) {
            const ssize_t n = ::write(in.write, request.data() + fed, request.size() - fed);
            if (n > 0) fed += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == request.size()) {
                in.closeWrite();  // all given, or the helper takes no more
            }
        }
        Pipe* outputs[2] = {&picture, &message};
        std::string* into[2] = {&png, &said};
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not only POLLIN: a hang-up may come alone, and the read
            // of 0 bytes that follows is what closes the pipe.
            if (watch[i + 1].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(outputs[i]->read, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                outputs[i]->closeRead();
            }
        }
    }
    return true;
}

// The helper's exit status once it has ended; false when the deadline passes first.
bool waitForEnd(pid_t child, int& status, Clock::time_point deadline) {
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return true;
        // When there is no child left to wait for, status keeps the caller's value, 0 in
        // runPictureHelper, and the picture decides the outcome.
        if (done < 0 && errno != EINTR) return true;
        // The clock is checked after waitpid, so a helper that has already ended counts even at
        // the deadline.
        if (Clock::now() >= deadline) return false;
        ::usleep(2000);
    }
}

}  // namespace

// Tries the program's own directory first, then the helper directory relative to it. placesLooked
// stops at the place where the helper was found, and stays empty when the program's own directory
// is unknown.
std::string pictureHelperPath(std::string& placesLooked) {
    const std::string own = ownDirectory();
    placesLooked.clear();
    if (own.empty()) return {};
    const std::string places[] = {own, own + KELVASTRUM_HELPER_DIR_FROM_BIN "/"};
    for (const std::string& place : places) {
        if (!placesLooked.empty()) placesLooked += " and ";
        placesLooked += place;
        if (isProgram(place + helperName)) return place + helperName;
    }
    return {};
}

PictureFailure runPictureHelper(const std::string& request, std::string& png, std::string& error) {
    png.clear();
    std::string places;
    const std::string path = pictureHelperPath(places);
    if (path.empty()) {
        error = std::string("the picture helper ") + helperName + " is not installed (looked in " +
                (places.empty() ? "no place: the program cannot tell where it is" : places) + ")";
        return PictureFailure::noHelper;
    }
    Pipe in, picture, message;
    if (!in.open() || !picture.open() || !message.open()) {
        error = std::strerror(errno);
        return PictureFailure::helperFailed;
    }
    const pid_t child = spawnHelper(path, in, picture, message);
    if (child < 0) {
        error = path + ": " + std::strerror(errno);
        return PictureFailure::helperFailed;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(pictureHelperSeconds);
    std::string said;
    int status = 0;
    if (!exchange(in, request, picture, message, png, said, deadline) ||
        !waitForEnd(child, status, deadline)) {
        ::kill(-child, SIGKILL);
        // Collects the killed helper so that no zombie remains, trying again when a signal
        // interrupts the wait.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        png.clear();
        error = std::string("the picture helper ") + helperName + " did not finish within " +
                std::to_string(pictureHelperSeconds) + " seconds";
        return PictureFailure::helperTooSlow;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !png.empty()) return PictureFailure::none;
    // Drops a partial picture, as a helper can fail after writing some of it.
    png.clear();
    while (!said.empty() && said.back() == '\n') said.pop_back();
    error = said.empty() ? "the picture could not be drawn" : said;
    return PictureFailure::helperFailed;
}
