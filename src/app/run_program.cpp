#include "app/run_program.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/editor_loop.h"
#include "app/program_reset.h"
#include "app/recovery.h"
#include "app/recovery_offer.h"
#include "app/recovery_timing.h"
#include "console/console.h"
#include "console/path_parts.h"
#include "features/files/screen_image.h"
#include "features/files/temp_files.h"
#include "features/menu/title_screen.h"
#include "features/typing/typing.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"
#include "screens/status_line.h"

namespace {

// Opens the one command-line word as a screen image (".scr" added when it has no
// extension).
void openNamedFile(const std::string& word) {
    std::string name = word;
    if (extensionDot(name) == std::string::npos) name += ".scr";
    if (name.size() > fileNameMax) {
        // A cut name could name another file: refuse it.
        showStatusMessage(name.c_str(), "NAME TOO LONG ");
        fillWorkScreen(blankCell());
        return;
    }
    std::strcpy(editorState.fileName, name.c_str());
    workFileNamed(editorState.fileName);
    if (readScreenImage() == 0) fillWorkScreen(blankCell());
}

// What saves that a kill cut short left behind, where this program writes: beside the
// screen image, in the current directory and in the home directory.
void removeLeftovers() {
    const std::string name = editorState.fileName;
    if (const std::string directory = directoryPart(name); !directory.empty()) {
        removeLeftTempFiles(directory);
    }
    removeLeftTempFiles(".");
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        removeLeftTempFiles(home);
    }
}

void startUp(const std::vector<std::string>& commandLine) {
    const std::vector<std::string> args = commandWords(commandLine);
    editorState.directionArrows[0] = 0x1A;
    editorState.directionArrows[1] = 0x19;
    editorState.directionArrows[2] = 0x1B;
    editorState.directionArrows[3] = 0x18;
    editorState.displayMemory = isColorDisplay() ? 0xB800 : 0xB000;
    setupConsole();
    editorState.inputFieldColor = 0;
    editorState.charColor = 0x07;
    clearScreen(editorState.charColor);
    drawTitleScreen();
    if (args.empty()) waitSeconds(2);
    buildLineChars();
    setBlankCell(0x0720);
    editorState.fileName[0] = '\0';
    // Placed before the file is read, so that what the load says goes on the status
    // row, never over the work.
    editorState.statusRow = 24;
    editorState.topRow = 0;
    editorState.bottomRow = 23;
    if (args.size() == 1) {
        openNamedFile(args[0]);
    } else {
        fillWorkScreen(blankCell());
    }
    setLineStyle(0);
    editorState.direction = Direction::right;
    editorState.insertMode = 0;
    redrawStatusLine();
    setCursor(0, 0);
    removeLeftovers();
    offerEarlierWork();
    redrawStatusLine();
    saveWorkScreen();
}

void finish(std::uint8_t startAttribute) {
    editorState.charColor = startAttribute;
    clearScreen(editorState.charColor);
    setCursor(24, 0);
    consoleHost().present(consoleScreen());
}

}  // namespace

int runProgram(const std::vector<std::string>& args, Host& host) {
    resetProgramState();
    attachConsole(host);
    watchKeyboardForRecovery();
    try {
        // Read before start-up clears the screen with 0x07, so that finish can bring the earlier
        // colour back.
        std::uint8_t startAttribute = readAttribute();
        startUp(args);
        workWhereabouts.view = WorkView::display;
        int code = editorLoop();
        finishRecovery();
        finish(startAttribute);
        return code;
    } catch (const HostStop& stop) {
        if (stop.rescueWork) rescueWork();
        return stop.exitCode;
    } catch (const std::exception& fault) {
        // A fault of the program itself: the work is rescued all the same, and the
        // caller gives the terminal back and shows the report.
        rescueWork(std::string("internal error (") + fault.what() + ")");
        return internalErrorCode;
    }
}
