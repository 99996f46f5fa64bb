#include "app/recovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/recovery_store.h"
#include "console/console.h"
#include "features/blocks/block_runs.h"
#include "features/files/signal_safe_text.h"
#include "features/files/temp_files.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_file.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"

namespace {

constexpr int rowBytes = screenCols * 2;
constexpr int maxNumber = 999;

// What the work belongs to, in fixed buffers for the crash handler.
struct WorkFile {
    SignalSafeText<4096> name;
    WorkBytes holds;  // what the file held when last read or saved
    bool known = false;
};

WorkFile workFile;
std::string report;
std::string earlierCopy;  // announced at start
SignalSafeText<8192> rescueText;

void takeRowFromCopy(ScreenBytes& image, int row) {
    std::memcpy(image.data() + row * rowBytes, workScreenCopy.data() + row * rowBytes, rowBytes);
}

// The floating block is shown with its attributes' nibbles swapped; swapping again
// gives the true cells.
void unmark(ScreenBytes& image, const BlockBounds& b) {
    for (int row = b.top; row <= b.bottom; ++row) {
        for (int col = b.left; col <= b.right; ++col) {
            std::uint8_t& attr = image[cellOffset(row, col) + 1];
            attr = markedAttribute(attr);
        }
    }
}

ScreenBytes displayImage() {
    ScreenBytes image;
    std::memcpy(image.data(), displayMemoryBytes(), image.size());
    if (editorState.statusRow >= 0) takeRowFromCopy(image, editorState.statusRow);
    return image;
}

WorkBytes workBytes(const ScreenBytes& image) {
    WorkBytes work;
    std::memcpy(work.bytes, image.data(), image.size());
    work.length = image.size();
    if (editorState.inputFieldColor != 0) {
        work.bytes[work.length++] = static_cast<std::uint8_t>(editorState.inputFieldColor & 0xFF);
    }
    return work;
}

bool unsaved(const ScreenBytes& image, const WorkBytes& work) {
    return !isBlankScreen(image) && !(workFile.known && work == workFile.holds);
}

void belongsTo(const char* name) {
    removeRecoveryCopy();
    workFile.name.clear();
    workFile.name.append(name);
    // A name too long for the buffer cannot name the copy: the general name is used.
    setRecoveryPlaces(workFile.name.ok() ? name : nullptr);
}

void holds(const ScreenBytes& image) {
    workFile.holds = workBytes(image);
    workFile.known = true;
}

// Brings the copy up to date, or removes it, and tells which in rescueText. Only
// async-signal-safe calls.
const char* rescueInto(const char* cause) {
    rescueText.clear();
    rescueText.append("kelvastrum: ").appendPrintable(cause).append("; ");
    if (workWhereabouts.view == WorkView::none) {
        return rescueText.append("editing had not begun, nothing to save\n").c_str();
    }
    const ScreenBytes image = workScreenAsSeen();
    const WorkBytes work = workBytes(image);
    if (isBlankScreen(image)) {
        removeRecoveryCopy();
        return rescueText.append("the work screen was blank, nothing to save\n").c_str();
    }
    if (!unsaved(image, work)) {
        removeRecoveryCopy();
        rescueText.append("the work screen is the same as \"")
            .appendPrintable(workFile.name.c_str());
        return rescueText.append("\", nothing to save\n").c_str();
    }
    if (const char* name = storeRecoveryCopy(work)) {
        rescueText.append("the work screen is saved in \"").appendPrintable(name);
        return rescueText.append("\"\n").c_str();
    }
    return rescueText.append("the work screen could not be saved anywhere\n").c_str();
}

// Which of base, base.1 … base.999 exist, from one reading of their directory (not a
// look-up of each of the thousand names before the first frame).
std::vector<std::string> numberedNamesPresent(const std::string& base) {
    const std::size_t slash = base.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : base.substr(0, slash + 1);
    const std::string stem = slash == std::string::npos ? base : base.substr(slash + 1);
    const std::string prefix = slash == std::string::npos ? "" : directory;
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

std::vector<std::uint8_t> fileContent(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameFile(const std::string& a, const char* b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The earlier run's copy is of no more use once its work is saved elsewhere.
void dropEarlierCopyIfSaved(const char* savedTo) {
    if (earlierCopy.empty() || sameFile(earlierCopy, savedTo)) return;
    const std::vector<std::uint8_t> content = fileContent(earlierCopy);
    const WorkBytes& saved = workFile.holds;
    if (content.size() == saved.length &&
        std::memcmp(content.data(), saved.bytes, saved.length) == 0) {
        std::remove(earlierCopy.c_str());
        earlierCopy.clear();
    }
}

}  // namespace

ScreenBytes workScreenAsSeen() {
    switch (workWhereabouts.view) {
        case WorkView::copy:
            return workScreenCopy;
        case WorkView::floating: {
            ScreenBytes image = displayImage();
            unmark(image, workWhereabouts.floatingBlock);
            return image;
        }
        case WorkView::none:
        case WorkView::display:
            break;
    }
    return displayImage();
}

Document workDocumentAsSeen() {
    Document document = canvas.document;
    document.putScreenAt(canvas.viewTop, workScreenAsSeen());
    return document;
}

void workFileNamed(const char* name) {
    belongsTo(name);
    workFile.known = false;
}

static void noteReadFrom(const char* name, const ScreenBytes& image) {
    belongsTo(name);
    holds(image);
}

static void noteSavedTo(const char* name, const ScreenBytes& image) {
    belongsTo(name);
    holds(image);
    dropEarlierCopyIfSaved(name);
}

void keepRecoveryCopy() {
    if (workWhereabouts.view == WorkView::none) return;
    const ScreenBytes image = workScreenAsSeen();
    const WorkBytes work = workBytes(image);
    if (unsaved(image, work)) {
        storeRecoveryCopy(work);
    } else {
        removeRecoveryCopy();
    }
}

void finishRecovery() {
    removeRecoveryCopy();
}

bool announceEarlierRecovery() {
    if (workFile.name.empty()) return false;
    const std::string base = firstRecoveryPlace();
    struct stat newest {};
    for (const std::string& name : numberedNamesPresent(base)) {
        struct stat info {};
        if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (earlierCopy.empty() || info.st_mtim.tv_sec > newest.st_mtim.tv_sec ||
            (info.st_mtim.tv_sec == newest.st_mtim.tv_sec &&
             info.st_mtim.tv_nsec > newest.st_mtim.tv_nsec)) {
            earlierCopy = name;
            newest = info;
        }
    }
    if (earlierCopy.empty()) return false;
    showStatusMessage(earlierCopy.c_str(), "UNSAVED WORK IN ");
    return true;
}

void rescueWork(const std::string& cause) {
    report = rescueInto(cause.c_str());
}

const char* rescueAfterCrash(int signal) {
    removeHeldTempFiles();
    SignalSafeText<64> cause;
    cause.append("crashed (signal ").appendNumber(static_cast<unsigned long>(signal)).append(')');
    return rescueInto(cause.c_str());
}

const std::string& rescueReport() {
    return report;
}

std::string printableName(const std::string& name) {
    constexpr char hexDigits[] = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += hexDigits[c >> 4];
            shown += hexDigits[c & 0x0F];
        }
    }
    return shown;
}

void resetRecovery() {
    workWhereabouts = WorkWhereabouts{};
    workFile.name.clear();
    workFile.known = false;
    setWorkFileListener({noteReadFrom, noteSavedTo});
    report.clear();
    earlierCopy.clear();
    resetRecoveryStore();
}
