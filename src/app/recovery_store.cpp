#include "app/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "features/files/signal_safe_text.h"
#include "features/files/temp_files.h"

namespace {

constexpr std::size_t nameCapacity = 4096 + 16;
constexpr int maxNumber = 999;
constexpr int placeCount = 3;
constexpr char generalName[] = "kelvastrum.save";

using Name = SignalSafeText<nameCapacity>;

struct Store {
    Name places[placeCount];
    int placesUsed = 0;
    Name copy;  // this run's copy; empty when it has none
    WorkBytes copyHolds;
    // An open descriptor of the copy with a lock held on it for the whole run: other
    // programs leave a locked copy alone. Every new file is locked before it gets its
    // name, so the name never shows an unlocked copy while this run keeps it.
    int copyLock = -1;
    // Set while storeRecoveryCopy runs: a crash handler that interrupts it writes a
    // fresh file and leaves this record alone.
    volatile sig_atomic_t busy = 0;
    Name crashCopy;  // the fresh file of such a handler
    unsigned long tempCounter = 0;
};

Store store;

std::size_t directoryLength(const Name& path) {
    const char* slash = std::strrchr(path.c_str(), '/');
    return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path.c_str()) + 1;
}

void syncDirectoryOf(const Name& path) {
    Name directory = path;
    directory.truncate(directoryLength(path));
    if (directory.empty()) directory.append('.');
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

// Locks, writes and syncs; false (with the file still there, and closed) on any failure.
// The descriptor stays open on success: it holds the lock.
bool fillFile(int fd, const WorkBytes& work) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && writeAll(fd, work.bytes, work.length) &&
        ::fsync(fd) == 0) {
        return true;
    }
    ::close(fd);
    return false;
}

// The lock passes to the new file under the copy's name.
void holdCopyLock(int fd) {
    if (store.copyLock >= 0) ::close(store.copyLock);
    store.copyLock = fd;
}

// Six letters or digits that differ from call to call (mkstemp's are not to be had in a
// signal handler).
void appendTempLetters(Name& name) {
    constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                        (static_cast<unsigned long>(::getpid()) << 20) ^
                        (++store.tempCounter << 40);
    for (int i = 0; i < 6; ++i) {
        mix = mix * 6364136223846793005UL + 1442695040888963407UL;
        name.append(letters[(mix >> 33) % (sizeof letters - 1)]);
    }
}

// A new temporary file beside path, holding work, locked and open as fd, with its slot in
// the table of temporary files; false when it could not be made and written.
bool writeTempBeside(const Name& path, const WorkBytes& work, Name& temp, int& slot, int& fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path;
        temp.truncate(directoryLength(path));
        temp.append(".kelvastrum-");
        appendTempLetters(temp);
        if (!temp.ok()) return false;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        slot = holdTempFile(temp.c_str());
        if (fillFile(fd, work)) return true;
        ::unlink(temp.c_str());
        releaseTempFile(slot);
        return false;
    }
    return false;
}

void numbered(Name& name, const Name& base, int n) {
    name = base;
    if (n > 0) name.append('.').appendNumber(static_cast<unsigned long>(n));
}

// Where the file system has no hard links: the fresh name is created and written
// directly (a crash halfway leaves a short copy, never a damaged older file).
bool writeFreshDirectly(const Name& base, const WorkBytes& work, Name& made, int& fd) {
    for (int n = 0; n <= maxNumber; ++n) {
        numbered(made, base, n);
        fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        if (fillFile(fd, work)) return true;
        ::unlink(made.c_str());
        return false;
    }
    return false;
}

// The copy is written in full under a temporary name and then linked to the first free
// name: a link never replaces an existing file, and the name only ever shows a whole copy.
bool writeFresh(const Name& base, const WorkBytes& work, Name& made, int& fd) {
    Name temp;
    int slot = -1;
    if (!writeTempBeside(base, work, temp, slot, fd)) return false;
    bool linked = false;
    bool linksWork = true;
    for (int n = 0; n <= maxNumber && !linked && linksWork; ++n) {
        numbered(made, base, n);
        if (!made.ok()) break;
        linked = ::link(temp.c_str(), made.c_str()) == 0;
        linksWork = linked || errno == EEXIST;
    }
    ::unlink(temp.c_str());
    releaseTempFile(slot);
    if (!linked) ::close(fd);
    if (!linksWork) return writeFreshDirectly(base, work, made, fd);
    if (linked) syncDirectoryOf(made);
    return linked;
}

bool replace(const Name& path, const WorkBytes& work) {
    Name temp;
    int slot = -1;
    int fd = -1;
    if (!writeTempBeside(path, work, temp, slot, fd)) return false;
    const bool renamed = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed) {
        ::unlink(temp.c_str());
        ::close(fd);
    }
    releaseTempFile(slot);
    if (renamed) {
        holdCopyLock(fd);
        syncDirectoryOf(path);
    }
    return renamed;
}

// Tries the places in turn; the name taken is in made, its locked descriptor in fd.
bool storeFresh(const WorkBytes& work, Name& made, int& fd) {
    for (int i = 0; i < store.placesUsed; ++i) {
        if (writeFresh(store.places[i], work, made, fd)) return true;
    }
    return false;
}

// The name of a copy kept away from its screen image (in the current or the home
// directory): the image's whole path with each "/" as "%", so that it tells which file
// the work belongs to. A path too long for one name keeps its end behind a hash of it.
std::string fallbackName(const char* workFile) {
    std::error_code failed;
    std::filesystem::path path =
        std::filesystem::weakly_canonical(std::filesystem::absolute(workFile, failed), failed);
    if (failed) path = workFile;
    std::string flat = path.string();
    std::replace(flat.begin(), flat.end(), '/', '%');
    constexpr std::size_t longest = 200;
    if (flat.size() > longest) {
        std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
        for (unsigned char c : flat) hash = (hash ^ c) * 1099511628211ULL;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        flat = std::string(hex) + flat.substr(flat.size() - (longest - 16));
    }
    return flat + ".save";
}

}  // namespace

bool operator==(const WorkBytes& a, const WorkBytes& b) {
    return a.length == b.length && a.digest == b.digest;
}

void setRecoveryPlaces(const char* workFile) {
    store.copy.clear();
    store.placesUsed = 0;
    const bool named = workFile != nullptr && workFile[0] != '\0';
    const std::string elsewhere = named ? fallbackName(workFile) : generalName;
    Name& first = store.places[store.placesUsed++];
    first.clear();
    first.append(named ? workFile : "").append(named ? ".save" : generalName);
    if (named) {
        store.places[store.placesUsed].clear();
        store.places[store.placesUsed++].append(elsewhere.c_str());
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        Name& inHome = store.places[store.placesUsed];
        inHome.clear();
        inHome.append(home).append('/').append(elsewhere.c_str());
        if (inHome.ok()) ++store.placesUsed;
    }
}

const char* firstRecoveryPlace() {
    return store.places[0].c_str();
}

const char* storeRecoveryCopy(const WorkBytes& work) {
    if (store.busy) {
        // A crash in the middle of a store: a fresh file, whatever the record says. Its
        // lock lasts as long as the program, which is ending.
        int fd = -1;
        return storeFresh(work, store.crashCopy, fd) ? store.crashCopy.c_str() : nullptr;
    }
    store.busy = 1;
    const char* result = nullptr;
    if (!store.copy.empty() && store.copyHolds == work) {
        result = store.copy.c_str();
    } else if (!store.copy.empty() && replace(store.copy, work)) {
        store.copyHolds = work;
        result = store.copy.c_str();
    } else {
        Name made;
        int fd = -1;
        if (storeFresh(work, made, fd)) {
            // A copy that could no longer be brought up to date gives way to the new one.
            if (!store.copy.empty()) ::unlink(store.copy.c_str());
            holdCopyLock(fd);
            store.copy = made;
            store.copyHolds = work;
            result = store.copy.c_str();
        }
    }
    store.busy = 0;
    return result;
}

void removeRecoveryCopy() {
    if (store.copy.empty()) return;
    // Removed while still locked: no other program can take the name for an orphan.
    ::unlink(store.copy.c_str());
    store.copy.clear();
    holdCopyLock(-1);
}

const char* recoveryCopyName() {
    return store.copy.c_str();
}

void adoptRecoveryCopy(const char* name, int lockFd) {
    removeRecoveryCopy();
    store.copy.clear();
    store.copy.append(name);
    store.copyHolds = WorkBytes{};  // written again at the next store
    holdCopyLock(lockFd);
}

int releaseRecoveryCopy() {
    store.copy.clear();
    const int fd = store.copyLock;
    store.copyLock = -1;
    return fd;
}

int recoveryPlaceCount() {
    return store.placesUsed;
}

const char* recoveryPlace(int i) {
    return store.places[i].c_str();
}

void resetRecoveryStore() {
    store.copy.clear();
    store.copyHolds = WorkBytes{};
    holdCopyLock(-1);
    setRecoveryPlaces(nullptr);
}
