/*
 * Turns the document into a file of the chosen format and tells the user on the status row how it
 * went. exportText picks the format from the name and hands the whole document to writeScreenFile,
 * which encodes everything in memory first and only then writes it out. Every failure ends in one
 * status message and a false result.
 */
#include "features/files/text_export.h"

#include <string>

#include "features/files/screen_export.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "screens/display_helpers.h"

namespace {

// What the status row says when the picture could not be drawn.
const char* pictureFailurePrefix(PictureFailure failure) {
    switch (failure) {
        case PictureFailure::noHelper:
            return "NO PICTURE HELPER (kelvastrum-png) FOR ";
        case PictureFailure::helperTooSlow:
            return "PICTURE HELPER TOO SLOW, NOTHING WRITTEN TO ";
        case PictureFailure::none:
        case PictureFailure::helperFailed:
            break;
    }
    // Also reached for none, so a failed encoding that names no picture trouble still gets a
    // message.
    return "WRITE ERROR ";
}

}  // namespace

bool writeScreenFile(const char* name, ExportFormat format, const Document& document) {
    ExportedScreen exported;
    if (!encodeDocument(format, document, editorState.inputFieldColor, name, exported)) {
        showStatusMessage(name, pictureFailurePrefix(exported.pictureFailure));
        return false;
    }
    switch (writeWholeFile(name, exported.bytes).result) {
        case SafeOutput::Result::cantCreate:
            showStatusMessage(name, "CAN'T CREATE ");
            return false;
        case SafeOutput::Result::writeError:
            showStatusMessage(name, "WRITE ERROR ");
            return false;
        case SafeOutput::Result::ok:
            break;
    }
    // A success with a loss: the file is written and true still comes back, with 1 giving "1 CELL"
    // and 2 giving "2 CELLS".
    if (exported.blankedCells > 0) {
        const std::string note = std::to_string(exported.blankedCells) +
                                 (exported.blankedCells == 1 ? " CELL" : " CELLS") +
                                 " WRITTEN AS BLANKS IN ";
        showStatusMessage(name, note.c_str());
    }
    return true;
}

void exportText() {
    const char* name = editorState.fileName;
    // Every row of the document, the rows on view as the menu found them.
    writeScreenFile(name, editorExportFormat(name), wholeDocument());
}
