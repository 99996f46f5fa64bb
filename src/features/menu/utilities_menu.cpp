#include "features/menu/utilities_menu.h"

#include <cstring>
#include <string>

#include "console/ascii_case.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "features/codegen/source_targets.h"
#include "features/files/directory_listing.h"
#include "features/files/file_names.h"
#include "features/files/file_prompts.h"
#include "features/files/screen_image.h"
#include "features/files/text_export.h"
#include "features/help/help_page.h"
#include "features/menu/source_command.h"
#include "features/menu/utilities_menu_layout.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "screens/display_helpers.h"
#include "screens/overlay.h"

namespace {

enum class After { stay, redraw, leave, quit };

void redrawMenu() {
    clearScreen(0x07);
    drawUtilitiesMenu();
}

// The name prompt; a name longer than the field may have run over the frame's side.
int askFileName() {
    int confirmed = promptFileName("FILE NAME:");
    redrawMenuRowEnd(20);
    return confirmed;
}

// Adds ".scr" to a name without "."; a name that would then not fit is refused rather
// than cut, since a cut name could be another file. The refused name is not kept:
// fileName is again what it was before the command.
bool completeTypedName(const std::string& before) {
    if (completeScreenImageName(false)) return true;
    std::string refused = std::string(editorState.fileName) + ".scr";
    std::strcpy(editorState.fileName, before.c_str());
    showStatusMessage(refused.c_str(), "NAME TOO LONG ");
    return false;
}

// Before the save prompt: a source extension becomes ".scr". When that would not fit,
// nothing is offered, so Enter cannot save the screen over the source file.
void offerScreenImageName() {
    if (!completeScreenImageName(true)) editorState.fileName[0] = '\0';
}

After readFile() {
    const std::string before = editorState.fileName;
    editorState.fileName[0] = '\0';
    if (askFileName() == 0 || !completeTypedName(before)) return After::stay;
    return readScreenImage() != 0 ? After::leave : After::stay;
}

enum class SaveName { confirmed, cancelled, refused };

// The name for a save of the screen. A file that holds more rows than the editor keeps
// is not written over with 25 of them: the status row says so and another name is
// asked for.
SaveName askSaveName() {
    const std::string before = editorState.fileName;
    offerScreenImageName();
    for (;;) {
        if (askFileName() == 0) return SaveName::cancelled;
        if (!completeTypedName(before)) return SaveName::refused;
        if (!wouldCutShort(editorState.fileName)) return SaveName::confirmed;
        showStatusMessage(editorState.fileName, "MORE ROWS THAN THE EDITOR KEEPS, NOT SAVED ");
        editorState.fileName[0] = '\0';
    }
}

// Returns 1 when the screen was saved.
int saveFile() {
    if (askSaveName() != SaveName::confirmed) return 0;
    return saveScreenImage(workScreenCopy);
}

void exportFile() {
    setDefaultExtension("TXT");
    if (askFileName() != 0) exportText();
}

// The targets that ask in a window (dBASE, BASIC) have the menu drawn again after them.
After writeSource(const SourceTarget& target) {
    setDefaultExtension(target.extension);
    if (askFileName() != 0) generateSource(target);
    const bool asked =
        target.language == TargetLanguage::dbase || target.language == TargetLanguage::basic;
    return asked ? After::redraw : After::stay;
}

void listFiles() {
    char spec[directorySpecBuffer];
    promptDirectorySpec(spec);
    listDirectory(spec);
}

void showHelpPage() {
    clearScreen(0x07);
    drawHelpPage();
    waitHelpPages();
}

// The save offered before quitting. The program ends after a no or a cancelled name,
// but not after a save that failed or a name that was refused: the menu stays so the
// work is not lost. Esc at the question goes back to editing.
After quit() {
    if (isBlankScreen(workScreenCopy)) return After::quit;
    const QuitAnswer answer = askSaveWorkScreen();
    if (answer == QuitAnswer::cancel) return After::leave;
    if (answer == QuitAnswer::no) return After::quit;
    switch (askSaveName()) {
        case SaveName::cancelled:
            return After::quit;
        case SaveName::refused:
            return After::stay;
        case SaveName::confirmed:
            break;
    }
    return saveScreenImage(workScreenCopy) != 0 ? After::quit : After::stay;
}

After act(KeyCode key) {
    switch (key) {
        case 'R':
            return readFile();
        case 'S':
            saveFile();
            return After::stay;
        case 'T':
            exportFile();
            return After::stay;
        case 'D':
            listFiles();
            return After::redraw;
        case 'E':
            return After::leave;
        case 'Q':
            return quit();
        case '?':
        case 'H':
        case keys::f1:
            showHelpPage();
            return After::redraw;
        default:
            if (const SourceTarget* target = sourceTargetForKey(key)) return writeSource(*target);
            return After::stay;
    }
}

// A key, or a left click on a choice's row, which is taken as that choice's key.
KeyCode waitChoiceKey() {
    for (;;) {
        const KeyCode key = waitKeyOrMouse();
        if (key != keys::mouse) return key;
        const MouseEvent& event = lastMouse();
        if (!event.leftPress()) continue;
        if (const KeyCode choice = menuChoiceAt(event.row, event.col); choice != 0) return choice;
    }
}

KeyCode readChoice() {
    setCursor(19, 11);
    teletype(' ');
    setCursor(19, 11);
    KeyCode key = waitChoiceKey();
    int ascii = key & 0xFF;
    if (ascii >= 0x20 && ascii <= 0x7E) teletype(static_cast<std::uint8_t>(ascii));
    if (key <= 0xFF) key = static_cast<std::uint8_t>(upperAscii(static_cast<char>(key)));
    return key;
}

}  // namespace

int utilitiesMenu() {
    const Overlay overlay = openOverlay();
    redrawMenu();
    for (;;) {
        const After after = act(readChoice());
        if (after == After::redraw) redrawMenu();
        if (after == After::leave) {
            closeOverlay(overlay);
            return 0;
        }
        // The program ends; until it has, the work stays in the copy, where a rescue
        // finds it.
        if (after == After::quit) return 1;
    }
}
