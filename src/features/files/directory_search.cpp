/*
 * Lists directory entries by wildcard, measures free space and finds a name whatever its letter
 * case, with no state kept between calls. A specification is first split into a directory part and
 * a last part; the directory part keeps its "/" so that a name can be appended as it stands, and
 * an empty one is opened as ".". In a search, names are filtered before describe looks at them, so
 * entries that do not match cost no stat.
 */
#include "features/files/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "console/ascii_case.h"
#include "console/path_parts.h"

namespace {

// Goes through the name once and, on a mismatch, returns only to the latest "*", letting it take
// one more character. For "*ab" against "aab", "b" fails on the second "a", so the "*" takes the
// first "a" and "ab" then matches the rest.
bool globMatch(const char* pattern, const char* name) {
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern != '\0' &&
                   (*pattern == '?' || upperAscii(*pattern) == upperAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isHidden(const std::string& name) {
    return name.size() > 0 && name[0] == '.' && name != "." && name != "..";
}

// The directory part with its "/" (empty for the current directory), and the pattern.
void splitSpec(const std::string& spec, std::string& directory, std::string& pattern) {
    directory = directoryPart(spec);
    pattern = lastPart(spec);
}

bool describe(const std::string& path, const std::string& name, DirectoryEntry& entry) {
    struct stat info {};
    // A link is shown as what it points to; a broken one as the link itself.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return false;
    entry.name = name;
    entry.attribute = static_cast<std::uint8_t>((S_ISDIR(info.st_mode) ? directoryBit : 0) |
                                                (isHidden(name) ? hiddenBit : 0));
    // Directories and negative sizes count as 0; a negative one would turn into a huge number in
    // the unsigned field.
    entry.size = S_ISDIR(info.st_mode) || info.st_size < 0 ? 0 : std::uint64_t(info.st_size);
    return true;
}

}  // namespace

bool hasDrive(const std::string& spec) {
    return spec.size() >= 2 && spec[1] == ':';
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    if (globMatch(pattern.c_str(), name.c_str())) return true;
    // A name with a "." had its only chance above. "README" fails "*.*" there for want of a ".",
    // then passes below against "*".
    if (name.find('.') != std::string::npos) return false;
    if (endsWith(pattern, ".*"))
        return globMatch(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
    if (endsWith(pattern, ".") && pattern.size() > 1) {
        return globMatch(pattern.substr(0, pattern.size() - 1).c_str(), name.c_str());
    }
    return false;
}

void searchDirectory(const std::string& spec, const std::function<void(DirectoryEntry&&)>& visit) {
    if (hasDrive(spec)) return;
    std::string directory;
    std::string pattern;
    splitSpec(spec, directory, pattern);
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    // A directory that cannot be opened gives no visits, just like one without matches.
    if (dir == nullptr) return;
    while (const dirent* item = ::readdir(dir)) {
        std::string name = item->d_name;
        if (!wildcardMatch(pattern, name)) continue;
        DirectoryEntry entry;
        if (describe(directory + name, name, entry)) visit(std::move(entry));
    }
    ::closedir(dir);
}

std::string caseBlindMatch(const std::string& path) {
    struct stat info {};
    // lstat sees a broken link too, so its name counts as existing and the result is empty.
    if (::lstat(path.c_str(), &info) == 0) return {};
    std::string directory;
    std::string name;
    splitSpec(path, directory, name);
    if (name.empty()) return {};
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return {};
    std::string found;
    int matches = 0;
    while (const dirent* item = ::readdir(dir)) {
        const std::string entry = item->d_name;
        // Equal lengths keep name[i] in range in the loop below.
        if (entry.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < entry.size() && same; ++i)
            same = upperAscii(entry[i]) == upperAscii(name[i]);
        // Counting goes on after the first hit, as a second one makes the answer empty.
        if (same && ++matches == 1) found = directory + entry;
    }
    ::closedir(dir);
    return matches == 1 ? found : std::string();
}

std::uint64_t freeSpace(const std::string& spec) {
    if (hasDrive(spec)) return 0;
    std::string directory;
    std::string pattern;
    splitSpec(spec, directory, pattern);
    // A directory that does not exist lies on the file system of the nearest one that
    // does, as a missing directory on a drive still shows that drive's free space.
    for (;;) {
        struct statvfs info {};
        if (::statvfs(directory.empty() ? "." : directory.c_str(), &info) == 0) {
            return std::uint64_t(info.f_bavail) * info.f_frsize;
        }
        if (directory.empty() || directory == "/") return 0;
        // "a/b/" loses its "/" and then its last part, leaving "a/"; after that comes the empty
        // part, tried as ".". The "/" has to go first, or directoryPart would give the same text
        // back each time.
        directory.pop_back();
        directory = directoryPart(directory);
    }
}
