#include "features/files/safe_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/path_parts.h"
#include "features/files/temp_files.h"

namespace {

// Linux gives up on a path after 40 links; so does a save.
constexpr int maxLinkHops = 40;

// The file a save writes: symbolic links are followed to the file they name, which need
// not exist yet (a dangling link gets its file). Empty for a loop of links.
std::string saveTarget(const std::string& target) {
    std::string path = target;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof link)) return "";
        std::string next(link, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : directoryPart(path) + next;
    }
    return "";
}

// A new temporary file in the directory of path; -1 when none can be made there. The
// copy a save in place keeps of the old content has a name of its own: it is never taken
// for a leftover.
int makeTempFile(const std::string& path, std::string& name, const char* prefix = tempPrefix) {
    name = directoryPart(path) + prefix + "XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) name.clear();
    return fd;
}

// The owner, group and permissions of the file being replaced; a new file gets the
// permissions the umask allows. Who may not give a file away keeps at least the group
// where the process belongs to it.
void takeAttributes(int fd, bool exists, const struct stat& existing) {
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    ::fchmod(fd, existing.st_mode & 07777);
}

// A rename is only lasting once the directory that holds it is on disk too.
void syncDirectoryOf(const std::string& path) {
    const std::string directory = directoryPart(path);
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SafeOutput::~SafeOutput() {
    abandon();
}

bool SafeOutput::open(const std::string& target) {
    abandon();
    targetName = saveTarget(target);
    failed = false;
    if (targetName.empty()) return false;
    struct stat existing {};
    existed = ::stat(targetName.c_str(), &existing) == 0;
    if (existed && (!S_ISREG(existing.st_mode) || ::access(targetName.c_str(), W_OK) != 0)) {
        return false;
    }
    inPlace = existed && existing.st_nlink > 1;
    int fd = makeTempFile(targetName, tempName);
    if (fd < 0) return false;
    tempSlot = holdTempFile(tempName.c_str());
    tempLock = lockTempFile(fd);
    takeAttributes(fd, existed, existing);
    file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        dropTempFile();
        return false;
    }
    return true;
}

SafeOutput::Result SafeOutput::commit() {
    if (file == nullptr) return Result::cantCreate;
    bool good = !failed && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    good = std::fclose(file) == 0 && good;
    file = nullptr;
    if (good && inPlace) {
        good = writeInPlace();
    } else if (good) {
        good = std::rename(tempName.c_str(), targetName.c_str()) == 0;
        if (good) {
            releaseTempFile(tempSlot);
            tempSlot = -1;
            tempName.clear();
            syncDirectoryOf(targetName);
        }
    }
    dropTempFile();
    return good ? Result::ok : Result::writeError;
}

// The temporary file holds the new content. The target's old content goes to a second
// temporary file first, so that a failure halfway, or a crash, can put it back.
bool SafeOutput::writeInPlace() {
    std::string asideName;
    const int aside = makeTempFile(targetName, asideName, ".kelvastrum-old-");
    if (aside < 0) return false;
    const int asideSlot = holdTempFile(asideName.c_str());
    const int target = ::open(targetName.c_str(), O_RDWR | O_CLOEXEC);
    const int fresh = ::open(tempName.c_str(), O_RDONLY | O_CLOEXEC);
    bool good = target >= 0 && fresh >= 0 && copyFileContent(target, aside) && ::fsync(aside) == 0;
    if (good) {
        restoreOnCrash(asideSlot, targetName.c_str());
        good = copyFileContent(fresh, target) && ::fsync(target) == 0;
        if (!good && copyFileContent(aside, target)) ::fsync(target);
    }
    if (target >= 0) ::close(target);
    if (fresh >= 0) ::close(fresh);
    ::close(aside);
    ::unlink(asideName.c_str());
    releaseTempFile(asideSlot);
    return good;
}

void SafeOutput::dropTempFile() {
    if (!tempName.empty()) ::unlink(tempName.c_str());
    releaseTempFile(tempSlot);
    tempSlot = -1;
    tempName.clear();
    if (tempLock >= 0) ::close(tempLock);
    tempLock = -1;
}

void SafeOutput::abandon() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    dropTempFile();
}
