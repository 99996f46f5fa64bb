/*
 * Runs one source generation from the menu choice to the closing message. generateSource gathers
 * the screen copy and the settings, hands them to writeSourceFiles with askOptions as the callback
 * that puts the questions, and turns the returned status into messages for the user.
 */
#include "features/menu/source_command.h"

#include <string>

#include "features/codegen/generate_source.h"
#include "features/menu/generation_dialogs.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"

namespace {

bool askOptions(const SourceTarget& target, GeneratorInput& options) {
    if (target.language == TargetLanguage::basic) {
        const BasicStartLines start = askBasicLineNumbers();
        options.inputLine = start.inputLine;
        options.printLine = start.printLine;
    }
    if (target.language != TargetLanguage::dbase) return true;
    options.dbaseDialect = askDbaseDialect();
    // Any key outside '2' to '4' makes the answer false; a target that is not dBASE has returned
    // true before this.
    return options.dbaseDialect >= '2' && options.dbaseDialect <= '4';
}

// The source of a document taller than the screen is made from the 25 rows on view.
void sayRowsOnView(const std::string& name) {
    if (documentRows() <= screenRows) return;
    // Both ends are counted in: with 25 screen rows, a viewTop of 10 gives ROWS 10-34.
    const std::string prefix = "ROWS " + std::to_string(canvas.viewTop) + "-" +
                               std::to_string(canvas.viewTop + screenRows - 1) +
                               " ON VIEW GENERATED IN ";
    showStatusMessage(name.c_str(), prefix.c_str());
}

}  // namespace

void generateSource(const SourceTarget& target) {
    GeneratorInput in{&workScreenCopy, editorState.inputFieldColor, blankCell(), 0,
                      editorState.fileName};
    const SourceResult result = writeSourceFiles(target, in, askOptions);
    switch (result.status) {
        case SourceResult::Status::cantCreate:
            showStatusMessage(result.name.c_str(), "CAN'T CREATE ");
            break;
        case SourceResult::Status::writeError:
            // Each file by its own name: the dBASE programs are not called fileName.
            for (const std::string& failed : result.failedNames) {
                showStatusMessage(failed.c_str(), "WRITE ERROR TO ");
            }
            break;
        case SourceResult::Status::lineNumbersPast:
            showStatusMessage(result.name.c_str(), "LINE NUMBERS PAST 65529 IN ");
            break;
        case SourceResult::Status::written:
            // The line numbers go first: they are written into the BASIC window and wait for a
            // key, and only then does the rows message follow.
            if (result.linesMoved) showBasicLinesUsed(result.inputLine, result.printLine);
            sayRowsOnView(editorState.fileName);
            break;
        // Ends without a message, unlike the other failures.
        case SourceResult::Status::unknownDialect:
            break;
    }
}
