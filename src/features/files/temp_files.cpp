/*
 * Keeps a fixed table of temporary files in use, so that they can be removed, and a target's
 * content put back, without allocating memory. holdTempFile gives out a slot, restoreOnCrash ties
 * a target to it, and releaseTempFile frees it without touching the file; removeHeldTempFiles
 * deals with the slots still in use. Files left by a process that never got that far are found by
 * removeLeftTempFiles, which tells them from live ones by the lock lockTempFile takes.
 */
#include "features/files/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace {

// With eight files held, the next holdTempFile returns -1 and that file goes untracked.
constexpr int slotCount = 8;
constexpr std::size_t pathCapacity = 4096;

// A name is filled in before its flag is set, and the flags are cleared before a slot is
// reused, so a handler never reads half a name.
struct HeldFile {
    volatile sig_atomic_t used = 0;
    volatile sig_atomic_t restoring = 0;
    char path[pathCapacity] = {};
    char restoreTarget[pathCapacity] = {};
};

HeldFile held[slotCount];

bool copyName(char* to, const char* from) {
    const std::size_t length = std::strlen(from);
    // At most 4095 characters fit beside the terminator. A longer path is refused, not cut, since
    // a cut one would name some other file.
    if (length >= pathCapacity) return false;
    std::memcpy(to, from, length + 1);
    return true;
}

bool writeAll(int fd, const char* bytes, ssize_t count) {
    // write may take only part of the bytes, so the loop goes on from where it stopped, and a call
    // broken off by a signal is repeated.
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, static_cast<std::size_t>(count));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= done;
    }
    return true;
}

void restore(const HeldFile& file) {
    const int from = ::open(file.path, O_RDONLY | O_CLOEXEC);
    // Opened without O_CREAT, so a missing target is not made anew, and without O_TRUNC, so its
    // length changes only as copyFileContent writes and finally trims it.
    const int to = ::open(file.restoreTarget, O_WRONLY | O_CLOEXEC);
    if (from >= 0 && to >= 0 && copyFileContent(from, to)) ::fsync(to);
    if (from >= 0) ::close(from);
    if (to >= 0) ::close(to);
}

}  // namespace

int holdTempFile(const char* path) {
    for (int slot = 0; slot < slotCount; ++slot) {
        HeldFile& file = held[slot];
        if (file.used) continue;
        if (!copyName(file.path, path)) return -1;
        file.used = 1;
        return slot;
    }
    return -1;
}

void restoreOnCrash(int slot, const char* target) {
    // The -1 of a failed holdTempFile is accepted and does nothing, here and in releaseTempFile,
    // so callers can pass it on unchecked.
    if (slot < 0 || slot >= slotCount || !copyName(held[slot].restoreTarget, target)) return;
    held[slot].restoring = 1;
}

void releaseTempFile(int slot) {
    if (slot < 0 || slot >= slotCount) return;
    // Without this the next file to get the slot would inherit the old target and be copied over
    // it.
    held[slot].restoring = 0;
    held[slot].used = 0;
}

void removeHeldTempFiles() {
    for (HeldFile& file : held) {
        if (!file.used) continue;
        // Must come before the unlink, as the temporary file is the source of the copy.
        if (file.restoring) restore(file);
        ::unlink(file.path);
        file.restoring = 0;
        file.used = 0;
    }
}

int lockTempFile(int fd) {
    // The duplicate shares its lock with fd, and flock holds until both are closed; the caller can
    // close fd and keep the file locked through the returned descriptor.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return -1;
    }
    return lock;
}

namespace {

// A file just made is locked a moment after it gets its name: one younger than this is
// left for a later start.
constexpr int settledSeconds = 2;

bool isTempName(const char* name) {
    // sizeof counts the terminating zero, hence the - 1. Exactly six letters or digits must
    // follow, the form mkstemp gives a name.
    const std::size_t prefix = sizeof tempPrefix - 1;
    if (std::strncmp(name, tempPrefix, prefix) != 0 || std::strlen(name) != prefix + 6) {
        return false;
    }
    for (const char* c = name + prefix; *c != '\0'; ++c) {
        const bool alnum =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

void removeLeftTempFiles(const std::string& directory) {
    const std::string dirName = directory.empty() ? "." : directory;
    DIR* dir = ::opendir(dirName.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name)) continue;
        const std::string path = dirName + "/" + entry->d_name;
        // The name may belong to anything: O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK
        // keeps a FIFO from stalling the sweep before fstat can tell its type.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A file last changed at second 100 is passed over until second 103. A lock held elsewhere
        // makes flock fail at once, and the file stays; closing fd gives up a lock taken here.
        struct stat info {};
        struct stat now {};
        // Locked, then looked at again by name: the file must still be the one locked.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtim.tv_sec + settledSeconds < std::time(nullptr) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::stat(path.c_str(), &now) == 0 &&
            now.st_ino == info.st_ino && now.st_dev == info.st_dev) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool copyFileContent(int from, int to) {
    // Copies from the start wherever the two offsets stood, and leaves both moved.
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
    char buffer[4096];
    off_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (!writeAll(to, buffer, got)) return false;
        copied += got;
    }
    // Cuts off what a longer old content leaves behind: 100 bytes copied over 300 would otherwise
    // keep the last 200. An error before this point returns false with the target perhaps partly
    // overwritten.
    return ::ftruncate(to, copied) == 0;
}
