#include "features/files/text_export.h"

#include <cstdio>

#include "features/files/safe_output.h"
#include "model/display_helpers.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

void exportText() {
    const char* name = editorState.fileName;
    SafeOutput output;
    if (!output.open(name)) {
        showStatusMessage(name, "CAN'T CREATE ");
        return;
    }
    char line[screenCols + 2];
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            line[col] = static_cast<char>(cellChar(copyCellAt(row, col)));
        }
        line[screenCols] = 0x0D;
        line[screenCols + 1] = 0x0A;
        if (std::fwrite(line, 1, sizeof line, output.stream()) != sizeof line) output.markFailed();
    }
    if (output.commit() != SafeOutput::Result::ok) showStatusMessage(name, "WRITE ERROR ");
}
