#include "app/recovery.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/recovery_copy_format.h"
#include "app/recovery_store.h"
#include "console/console.h"
#include "features/blocks/block_runs.h"
#include "features/files/screen_export.h"
#include "features/files/signal_safe_text.h"
#include "features/files/temp_files.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/running_program.h"
#include "model/work_file.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"

namespace {

constexpr int rowBytes = screenCols * 2;

// What the work belongs to, in fixed buffers for the crash handler.
struct WorkFile {
    SignalSafeText<4096> name;
    WorkBytes holds;  // what the file held when last read or saved
    // While false, holds is ignored and any screen that is not blank counts as unsaved.
    bool known = false;
};

WorkFile workFile;
std::string& report = runningProgram.recovery.report;
// The earlier run's copy the work was restored from, while it stands in the work (a
// restore undone leaves it, still locked by this run, for the next start to offer).
std::string& restoredCopy = runningProgram.recovery.restoredCopy;
int& restoredLock = runningProgram.recovery.restoredLock;
SignalSafeText<8192> rescueText;
bool& copyFailing = runningProgram.recovery.copyFailing;

// The floating block is shown with its attributes' nibbles swapped; swapping again
// gives the true cells.
void unmark(std::uint8_t* image, const BlockBounds& b) {
    for (int row = b.top; row <= b.bottom; ++row) {
        for (int col = b.left; col <= b.right; ++col) {
            std::uint8_t& attr = image[cellOffset(row, col) + 1];
            attr = markedAttribute(attr);
        }
    }
}

// The display with the row under the status line from the copy, into a screen's room.
void readDisplayImage(std::uint8_t* image) {
    std::memcpy(image, displayMemoryBytes(), screenBytes);
    if (editorState.statusRow < 0) return;
    const int at = editorState.statusRow * rowBytes;
    std::memcpy(image + at, workScreenCopy.data() + at, rowBytes);
}

// workScreenAsSeen into a screen's room, which may be rows of a document's bytes.
void readWorkScreenAsSeen(std::uint8_t* image) {
    switch (workWhereabouts.view) {
        case WorkView::copy:
            std::memcpy(image, workScreenCopy.data(), screenBytes);
            return;
        case WorkView::floating:
            readDisplayImage(image);
            unmark(image, workWhereabouts.floatingBlock);
            return;
        case WorkView::none:
        case WorkView::display:
            break;
    }
    readDisplayImage(image);
}

// The whole document, the rows on view as image.
WorkBytes workBytes(const ScreenBytes& image) {
    return encodeRecoveryCopy(canvas.document, canvas.viewTop, image, editorState.inputFieldColor);
}

// Every cell of the work, on view (image) and off it, is the blank Cell.
bool blankWork(const ScreenBytes& image) {
    if (!isBlankScreen(image)) return false;
    const Document& document = canvas.document;
    const Cell blank = blankCell();
    for (int row = 0; row < document.rows(); ++row) {
        if (row >= canvas.viewTop && row < canvas.viewTop + screenRows) continue;
        for (int col = 0; col < screenCols; ++col) {
            if (document.cellAt(row, col) != blank) return false;
        }
    }
    return true;
}

bool unsaved(const ScreenBytes& image, const WorkBytes& work) {
    return !blankWork(image) && !(workFile.known && work == workFile.holds);
}

void belongsTo(const char* name) {
    removeRecoveryCopy();
    restoredCopy.clear();
    workFile.name.clear();
    workFile.name.append(name);
    // A name too long for the buffer cannot name the copy: the general name is used.
    setRecoveryPlaces(workFile.name.ok() ? name : nullptr);
}

void holds(const ScreenBytes& image) {
    workFile.holds = workBytes(image);
    workFile.holds.bytes = nullptr;  // the buffer is the next encoding's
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
    if (blankWork(image)) {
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

}  // namespace

ScreenBytes workScreenAsSeen() {
    ScreenBytes image;
    readWorkScreenAsSeen(image.data());
    return image;
}

Document workDocumentAsSeen() {
    Document document = canvas.document;
    document.putScreenAt(canvas.viewTop, workScreenAsSeen());
    return document;
}

void readWorkCellsAsSeen(std::vector<std::uint8_t>& cells) {
    cells = canvas.document.bytes;
    putScreenInto(cells, canvas.viewTop, workScreenAsSeen());
}

static void copyDocumentRows(std::vector<std::uint8_t>& cells, RowSpan rows) {
    rows = rows.within(documentRows());
    if (rows.empty()) return;
    const std::size_t at = static_cast<std::size_t>(rows.first) * rowBytes;
    std::memcpy(cells.data() + at, canvas.document.bytes.data() + at,
                static_cast<std::size_t>(rows.end - rows.first) * rowBytes);
}

void readWorkRowsAsSeen(std::vector<std::uint8_t>& cells, RowSpan rows) {
    // The view may reach past the document's last row, as in readWorkCellsAsSeen.
    const int height = std::max(documentRows(), canvas.viewTop + screenRows);
    cells.resize(static_cast<std::size_t>(height) * rowBytes);
    const RowSpan view = RowSpan::viewFrom(canvas.viewTop);
    copyDocumentRows(cells, {rows.first, view.first});
    copyDocumentRows(cells, {view.end, rows.end});
    readWorkScreenAsSeen(cells.data() + static_cast<std::size_t>(view.first) * rowBytes);
}

// Only the name is known here, not any content, so whatever is drawn counts as unsaved until a
// read or save is noted.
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
    // A screen image of a taller document holds only the rows on view: the rest is
    // still unsaved work.
    if (documentRows() > screenRows && screenSaveFormat(name) == ExportFormat::image) {
        workFile.known = false;
    }
}

std::string workOrigin() {
    std::string origin;
    readWorkOrigin(origin);
    return origin;
}

void readWorkOrigin(std::string& origin) {
    origin = editorState.fileName;
    origin += '\0';
    origin += workFile.name.c_str();
    origin += '\0';
    origin += restoredCopy;
    origin += '\0';
    origin += workFile.known ? '1' : '0';
    // The two numbers as their bytes: read around every key, they are never shown.
    const std::uint64_t numbers[] = {workFile.holds.length, workFile.holds.digest};
    origin.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
}

void putWorkOrigin(const std::string& origin) {
    const std::size_t nameEnd = origin.find('\0');
    const std::size_t fileEnd = origin.find('\0', nameEnd + 1);
    const std::size_t copyEnd = origin.find('\0', fileEnd + 1);
    if (copyEnd == std::string::npos) return;
    const std::string name = origin.substr(0, std::min<std::size_t>(nameEnd, fileNameMax));
    std::strcpy(editorState.fileName, name.c_str());
    const std::string file = origin.substr(nameEnd + 1, fileEnd - nameEnd - 1);
    const std::string copy = origin.substr(fileEnd + 1, copyEnd - fileEnd - 1);
    if (copy != restoredCopy) {
        // Across a restore: the copy it came from is kept up to date again, or left be.
        if (!restoredCopy.empty() && restoredCopy == recoveryCopyName()) {
            restoredLock = releaseRecoveryCopy();
        }
        if (file != workFile.name.c_str()) belongsTo(file.c_str());
        if (!copy.empty() && restoredLock >= 0) {
            adoptRecoveryCopy(copy.c_str(), std::exchange(restoredLock, -1));
        }
        restoredCopy = copy;
    } else if (file != workFile.name.c_str()) {
        belongsTo(file.c_str());
    }
    workFile.known = origin[copyEnd + 1] == '1';
    // Only the length and the digest of what the file held are kept.
    std::uint64_t numbers[2] = {};
    if (origin.size() >= copyEnd + 2 + sizeof numbers) {
        std::memcpy(numbers, origin.data() + copyEnd + 2, sizeof numbers);
    }
    workFile.holds = WorkBytes{nullptr, static_cast<std::size_t>(numbers[0]), numbers[1]};
}

void keepRecoveryCopy() {
    if (workWhereabouts.view == WorkView::none) return;
    const ScreenBytes image = workScreenAsSeen();
    const WorkBytes work = workBytes(image);
    if (!unsaved(image, work)) {
        removeRecoveryCopy();
        return;
    }
    // The user hears at once when the work stops being protected, and when it is again.
    const char* stored = storeRecoveryCopy(work);
    if (stored == nullptr && !copyFailing) {
        copyFailing = true;
        showStatusNotice(firstRecoveryPlace(), "NO RECOVERY COPY CAN BE WRITTEN, TRIED ");
    } else if (stored != nullptr && copyFailing) {
        copyFailing = false;
        showStatusNotice(stored, "RECOVERY COPY WRITTEN AGAIN AS ");
    }
}

void workRestoredFrom(const char* copyName, int lockFd) {
    adoptRecoveryCopy(copyName, lockFd);
    restoredCopy = copyName;
}

void finishRecovery() {
    removeRecoveryCopy();
}

void rescueWork(const std::string& cause) {
    report = rescueInto(cause.c_str());
}

// Returns the text in the fixed buffer instead of filling the report string, since a std::string
// may allocate, which a signal handler must not do.
const char* rescueAfterCrash(int signal) {
    removeHeldTempFiles();
    SignalSafeText<64> cause;
    cause.append("crashed (signal ").appendNumber(static_cast<unsigned long>(signal)).append(')');
    return rescueInto(cause.c_str());
}

const std::string& rescueReport() {
    return report;
}

// Bytes outside 0x20 to 0x7E become \x and two hex digits, so a line break shows as \x0a. A
// backslash in the name is left as it is.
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
    restoredCopy.clear();
    if (restoredLock >= 0) ::close(restoredLock);
    restoredLock = -1;
    copyFailing = false;
    resetRecoveryStore();
}
