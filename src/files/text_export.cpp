/*
 * Writes the characters of the screen copy, without their colours, as one full-width line per row,
 * trailing blanks included.
 */
#include "files/text_export.h"

#include <cstdio>

#include "console/display_helpers.h"
#include "editor/editor_state.h"
#include "editor/work_screen.h"
#include "files/safe_output.h"

void exportText() {
    const char* name = editorState.fileName;
    SafeOutput output;
    if (!output.open(name)) {
        showStatusMessage(name, "CAN'T CREATE ");
        return;
    }
    // Room for CR and LF but no terminating zero, so the line is written by its size.
    char line[screenCols + 2];
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            line[col] = static_cast<char>(cellChar(copyCellAt(row, col)));
        }
        line[screenCols] = 0x0D;
        line[screenCols + 1] = 0x0A;
        // A short write does not stop the loop; the outcome is checked once, at commit.
        if (std::fwrite(line, 1, sizeof line, output.stream()) != sizeof line) output.markFailed();
    }
    if (output.commit() != SafeOutput::Result::ok) showStatusMessage(name, "WRITE ERROR ");
}
