#include "app/recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "features/blocks/block_runs.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

namespace {

constexpr int rowBytes = screenCols * 2;
constexpr int maxNumber = 999;
constexpr char hexDigits[] = "0123456789abcdef";

std::string report;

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

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

// Opens a new file: O_EXCL refuses an existing name and a link of any kind.
int createNew(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

std::string numbered(const std::string& base, int n) {
    return n == 0 ? base : base + "." + std::to_string(n);
}

// The places tried in turn: beside the file, the current directory, the home directory.
std::vector<std::string> rescueBases() {
    std::vector<std::string> bases;
    const std::string name = editorState.fileName;
    bases.push_back(name.empty() ? "kelvastrum.save" : name + ".save");
    if (bases.back() != "kelvastrum.save") bases.push_back("kelvastrum.save");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') bases.push_back(std::string(home) + "/kelvastrum.save");
    return bases;
}

std::vector<std::uint8_t> rescueBytes(const ScreenBytes& image) {
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    if (editorState.inputFieldColor != 0) {
        bytes.push_back(static_cast<std::uint8_t>(editorState.inputFieldColor & 0xFF));
    }
    return bytes;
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

std::string writeFreshFile(const std::string& base, const std::uint8_t* bytes, std::size_t count) {
    for (int n = 0; n <= maxNumber; ++n) {
        const std::string name = numbered(base, n);
        int fd = createNew(name);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return "";
        // fsync: a lost terminal is often followed by the machine going down.
        bool ok = writeAll(fd, bytes, count) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok) return name;
        ::unlink(name.c_str());
        return "";
    }
    return "";
}

void rescueWork(const std::string& cause) {
    const std::string lead = "kelvastrum: " + printableName(cause) + "; ";
    if (workWhereabouts.view == WorkView::none) {
        report = lead + "editing had not begun, nothing to save\n";
        return;
    }
    const ScreenBytes image = workScreenAsSeen();
    if (isBlankScreen(image)) {
        report = lead + "the work screen was blank, nothing to save\n";
        return;
    }
    const std::vector<std::uint8_t> bytes = rescueBytes(image);
    for (const std::string& base : rescueBases()) {
        std::string saved = writeFreshFile(base, bytes.data(), bytes.size());
        if (!saved.empty()) {
            report = lead + "the work screen is saved in \"" + printableName(saved) + "\"\n";
            return;
        }
    }
    report = lead + "the work screen could not be saved anywhere\n";
}

const std::string& rescueReport() {
    return report;
}

std::string printableName(const std::string& name) {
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
    report.clear();
}
