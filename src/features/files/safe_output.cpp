#include "features/files/safe_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A symbolic link is written through: the file it points to is replaced, the link stays.
std::string resolvedTarget(const std::string& target) {
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr) return target;
    return resolved;
}

}  // namespace

SafeOutput::~SafeOutput() {
    abandon();
}

bool SafeOutput::open(const std::string& target) {
    abandon();
    targetName = resolvedTarget(target);
    failed = false;
    struct stat existing {};
    const bool exists = ::stat(targetName.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(targetName.c_str(), W_OK) != 0)) {
        return false;
    }
    std::string pattern = directoryOf(targetName) + ".kelvastrum-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    tempName = pattern;
    mode_t mode = exists ? (existing.st_mode & 07777) : 0666;
    if (!exists) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(tempName.c_str());
        tempName.clear();
        return false;
    }
    return true;
}

SafeOutput::Result SafeOutput::commit() {
    if (file == nullptr) return Result::cantCreate;
    bool good = !failed && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    good = std::fclose(file) == 0 && good;
    file = nullptr;
    if (good && std::rename(tempName.c_str(), targetName.c_str()) == 0) {
        tempName.clear();
        return Result::ok;
    }
    ::unlink(tempName.c_str());
    tempName.clear();
    return Result::writeError;
}

void SafeOutput::abandon() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (!tempName.empty()) {
        ::unlink(tempName.c_str());
        tempName.clear();
    }
}
