#include "app/recovery_offer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/recovery.h"
#include "app/recovery_copy_format.h"
#include "app/recovery_store.h"
#include "app/undo_steps.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/path_parts.h"
#include "features/files/screen_image.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"
#include "screens/status_line.h"

namespace {

constexpr int maxNumber = 999;
constexpr int rowBytes = screenCols * 2;
constexpr char keyHints[] = "  R=RESTORE DEL=DISCARD OTHER=KEEP";
constexpr char discardQuestion[] =
    " Hit the DEL key  TO CONFIRM  \"DISCARD WORK\"   (any other key will cancel) ";

struct EarlierCopy {
    std::string name;
    timespec changed{};
    int lock = -1;  // an open descriptor holding the copy's lock while it is offered
};

// Lets go of the copies not taken, also when the program is stopped during the question.
struct HeldCopies {
    std::vector<EarlierCopy> copies;
    ~HeldCopies() {
        for (const EarlierCopy& copy : copies) {
            if (copy.lock >= 0) ::close(copy.lock);
        }
    }
};

// Which of base, base.1 … base.999 exist, from one reading of their directory (not a
// look-up of each of the thousand names before the first frame).
std::vector<std::string> numberedNamesPresent(const std::string& base) {
    const std::string prefix = directoryPart(base);
    const std::string directory = prefix.empty() ? "." : prefix;
    const std::string stem(lastPart(base));
    std::vector<std::string> present;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return present;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == stem) {
            present.push_back(prefix + name);
            continue;
        }
        if (!name.starts_with(stem + ".")) continue;
        const std::string number = name.substr(stem.size() + 1);
        if (number.empty() || number.size() > 3 || number[0] == '0' ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (std::stoi(number) <= maxNumber) present.push_back(prefix + name);
    }
    ::closedir(dir);
    return present;
}

// Opens and locks the copy; -1 when it is not a regular file or another program holds
// its lock (that program's work is its own). The name is looked at again after the lock
// is taken: a copy replaced meanwhile is its program's newer one.
int lockCopy(const std::string& name, struct stat& info) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat now {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::stat(name.c_str(), &now) != 0 || now.st_ino != info.st_ino || now.st_dev != info.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every copy of earlier runs for the work's screen image, newest first, each locked.
std::vector<EarlierCopy> earlierCopies() {
    std::vector<EarlierCopy> copies;
    std::set<std::pair<dev_t, ino_t>> seen;  // the current directory may be the home one
    for (int i = 0; i < recoveryPlaceCount(); ++i) {
        for (const std::string& name : numberedNamesPresent(recoveryPlace(i))) {
            struct stat info {};
            const int fd = lockCopy(name, info);
            if (fd < 0) continue;
            if (!seen.insert({info.st_dev, info.st_ino}).second) {
                ::close(fd);
                continue;
            }
            copies.push_back({name, info.st_mtim, fd});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const EarlierCopy& a, const EarlierCopy& b) {
        return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec > b.changed.tv_sec
                                                    : a.changed.tv_nsec > b.changed.tv_nsec;
    });
    return copies;
}

// "14:02" for a copy of today, "12-31 14:02" for an older one.
std::string timeOf(const timespec& changed) {
    const std::time_t then = changed.tv_sec;
    const std::time_t now = std::time(nullptr);
    std::tm thenParts{};
    std::tm nowParts{};
    ::localtime_r(&then, &thenParts);
    ::localtime_r(&now, &nowParts);
    const bool today =
        thenParts.tm_year == nowParts.tm_year && thenParts.tm_yday == nowParts.tm_yday;
    char text[32];
    std::strftime(text, sizeof text, today ? "%H:%M" : "%m-%d %H:%M", &thenParts);
    return text;
}

// The question for one copy, with the number of the others; returns the answer.
KeyCode askAbout(const EarlierCopy& copy, std::size_t others) {
    std::string tail = " " + timeOf(copy.changed);
    if (others > 0) tail += " +" + std::to_string(others);
    const char prefix[] = "UNSAVED WORK ";
    const std::size_t room = 79 - (sizeof prefix - 1) - 2 - tail.size() - (sizeof keyHints - 1);
    std::string name = copy.name;
    if (name.size() > room) name = "..." + name.substr(name.size() - (room - 3));
    const int row = editorState.statusRow >= 0 ? editorState.statusRow : screenRows - 1;
    const CursorPos pos = getCursor();
    clearSpan(row, 0, screenCols - 1, 0x07);
    putText(prefix, 0x0C);
    putCharAttr('"', 0x0E);
    for (char c : name) putCharAttr(static_cast<std::uint8_t>(c), 0x0E);
    putCharAttr('"', 0x0E);
    putText(tail.c_str(), 0x0E);
    putText(keyHints, 0x0F);
    setCursorPos(pos);
    beep(800, 100);
    return waitKey();
}

std::vector<std::uint8_t> contentOf(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// The work becomes the copy, as one step that an undo takes back; fileName stays.
bool restore(EarlierCopy& copy) {
    Document document;
    std::uint16_t field = 0;
    if (!decodeRecoveryCopy(contentOf(copy.lock), document, field)) return false;
    noteWorkBefore();
    setWorkDocument(std::move(document));
    editorState.inputFieldColor = field;
    setBlankCell(mostFrequentCell());
    workRestoredFrom(copy.name.c_str(), std::exchange(copy.lock, -1));
    recordAction(0);
    return true;
}

}  // namespace

void offerEarlierWork() {
    HeldCopies held{earlierCopies()};
    std::vector<EarlierCopy>& copies = held.copies;
    if (copies.empty()) return;
    const int row = editorState.statusRow >= 0 ? editorState.statusRow : screenRows - 1;
    std::uint8_t covered[rowBytes];
    std::memcpy(covered, displayMemoryBytes() + row * rowBytes, rowBytes);
    bool restored = false;
    for (std::size_t next = 0; next < copies.size() && !restored; ++next) {
        const KeyCode key = askAbout(copies[next], copies.size() - next - 1);
        if (key == 'r' || key == 'R') {
            restored = restore(copies[next]);
            if (!restored) showStatusMessage(copies[next].name.c_str(), "NOTHING TO RESTORE IN ");
            break;
        }
        if (key != keys::del || !confirmWithDel(discardQuestion)) break;
        ::unlink(copies[next].name.c_str());
    }
    // A restore drew the whole work, the row under the status line included.
    if (!restored) std::memcpy(displayMemoryBytes() + row * rowBytes, covered, rowBytes);
}
