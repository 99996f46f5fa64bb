#include "features/files/png_export.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "console/path_parts.h"
#include "features/files/picture_request.h"

extern char** environ;

namespace {

constexpr char toolName[] = "kelvastrum-png";

bool isProgram(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The drawing tool: beside the running program (the build tree, or an installed bin),
// else where it is installed, else where this build made it. Never looked up in PATH or
// taken from the environment, so nothing outside can choose what runs.
std::string toolPath() {
    std::vector<char> self(4096);
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length > 0) {
        std::string beside(self.data(), static_cast<std::size_t>(length));
        beside = directoryPart(beside) + toolName;
        if (isProgram(beside)) return beside;
    }
    for (const char* path : {KELVASTRUM_PNG_TOOL_INSTALLED, KELVASTRUM_PNG_TOOL_BUILT}) {
        if (isProgram(path)) return path;
    }
    return {};
}

std::string readAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return bytes;
        }
    }
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    void close() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
        read = write = -1;
    }
};

// Runs the tool with the request on its standard input; its output, or false with the
// reason in error.
bool runTool(const std::string& path, const std::string& request, std::string& out,
             std::string& error) {
    Pipe in, picture, message;
    if (!in.open() || !picture.open() || !message.open()) {
        error = std::strerror(errno);
        in.close(), picture.close(), message.close();
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, picture.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, message.write, STDERR_FILENO);
    char* argv[] = {const_cast<char*>(toolName), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in.read), ::close(picture.write), ::close(message.write);
    if (spawned != 0) {
        ::close(in.write), ::close(picture.read), ::close(message.read);
        error = path + ": " + std::strerror(spawned);
        return false;
    }
    // The tool reads the whole request before it writes anything.
    writeAll(in.write, reinterpret_cast<const std::uint8_t*>(request.data()), request.size());
    ::close(in.write);
    out = readAll(picture.read);
    std::string said = readAll(message.read);
    ::close(picture.read), ::close(message.read);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.empty()) return true;
    while (!said.empty() && said.back() == '\n') said.pop_back();
    error = said.empty() ? "the picture could not be drawn" : said;
    return false;
}

std::string pictureRequest(const Document& document) {
    PictureRequest request;
    request.rows = static_cast<std::uint32_t>(document.rows());
    request.iceColors = document.look.iceColors;
    request.nineDotCells = document.look.nineDotCells;
    request.fontName = document.look.fontName;
    request.cells.assign(document.bytes.begin(), document.bytes.end());
    return encodePictureRequest(request);
}

}  // namespace

bool pngFromDocument(const Document& document, std::string& png, std::string& error) {
    const std::string path = toolPath();
    if (path.empty()) {
        error = std::string("the picture tool ") + toolName + " is not installed";
        return false;
    }
    return runTool(path, pictureRequest(document), png, error);
}

bool pngFromScreen(const ScreenBytes& screen, std::string& png, std::string& error) {
    return pngFromDocument(Document::fromScreen(screen), png, error);
}
