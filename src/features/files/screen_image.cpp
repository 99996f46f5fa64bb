#include "features/files/screen_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "features/files/directory_search.h"
#include "features/files/document_file.h"
#include "features/files/safe_output.h"
#include "features/files/screen_export.h"
#include "features/files/text_export.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/ice_colors.h"
#include "model/running_program.h"
#include "model/work_file.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"

namespace {

CutFile& cutFile = runningProgram.cutFile;

// Opens a regular file for reading. A directory, a FIFO or a device is refused: the
// first would read as an error, the others could block the editor.
std::FILE* openRegularFile(const char* name) {
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, 0);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace

int readScreenImage() {
    const char* name = editorState.fileName;
    if (name[0] == '\0') return 0;
    std::FILE* file = openRegularFile(name);
    // A DOS user types the name in any case; fileName stays as typed.
    if (const std::string other = file == nullptr ? caseBlindMatch(name) : ""; !other.empty()) {
        file = openRegularFile(other.c_str());
    }
    if (file == nullptr) {
        showStatusMessage(name, "CAN'T OPEN OR FIND ");
        return 0;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        showStatusMessage(name, "ERROR WHILE SEEKING TO SOF ");
        std::fclose(file);
        return 0;
    }
    // The whole document is kept; a short one is made up to 25 rows of blanks (an odd
    // length leaves the last half-read cell with attribute 0x07).
    LoadedDocument loaded = readDocumentFile(file, name);
    if (!loaded.refused.empty()) {
        std::fclose(file);
        showStatusMessage(name, "CAN'T READ ");
        return 0;
    }
    if (loaded.inputFieldColor) editorState.inputFieldColor = *loaded.inputFieldColor;
    if (loaded.document.rows() < screenRows) loaded.document.resize(screenRows, 0x0720);
    const DocumentNotes notes = loaded.notes;
    const bool rowsPastLimit = notes.rowsPastLimit;
    struct stat info {};
    cutFile.known = rowsPastLimit && ::fstat(::fileno(file), &info) == 0;
    cutFile.device = info.st_dev;
    cutFile.inode = info.st_ino;
    std::fclose(file);
    setWorkDocument(std::move(loaded.document));
    setWorkIceColors(workIceColors());  // the display takes the art's look
    setBlankCell(mostFrequentCell());
    if (rowsPastLimit) showStatusMessage(name, "ROWS PAST 10000 DROPPED FROM ");
    if (notes.columnsDropped > 0) {
        const std::string note =
            std::to_string(notes.columnsDropped) + " COLUMNS PAST 80 DROPPED FROM ";
        showStatusMessage(name, note.c_str());
    }
    workReadFrom(name, workScreenCopy);
    return 1;
}

int saveScreenImage(const ScreenBytes& copy) {
    const char* name = editorState.fileName;
    const ExportFormat format = screenSaveFormat(name);
    // A screen image holds one screen, the rows on view; an art file every row.
    const bool oneScreen = format == ExportFormat::image;
    if (!writeScreenFile(name, format, oneScreen ? Document::fromScreen(copy) : wholeDocument())) {
        return 0;
    }
    workSavedTo(name, copy);
    if (oneScreen && documentRows() > screenRows) {
        showStatusMessage(name, "ONLY THE 25 ROWS ON VIEW SAVED IN ");
    }
    // The screen image has no room for the flag: bit 7 will read back as blink.
    if (oneScreen && workIceColors()) showStatusMessage(name, "ICE COLORS NOT KEPT IN ");
    return 1;
}

bool wouldCutShort(const char* name) {
    struct stat info {};
    return cutFile.known && ::stat(name, &info) == 0 && info.st_dev == cutFile.device &&
           info.st_ino == cutFile.inode;
}

Cell mostFrequentCell() {
    std::vector<std::uint16_t> counts(65536, 0);  // 2000 cells: no count overflows
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) ++counts[copyCellAt(row, col)];
    }
    // In screen order, so that a tie goes to the value met first.
    Cell best = 0x0720;
    int bestCount = 0;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const Cell value = copyCellAt(row, col);
            if (counts[value] > bestCount) {
                best = value;
                bestCount = counts[value];
            }
        }
    }
    return best;
}
