/*
 * Narrows a loaded document to its first screen; both readers hand their LoadedDocument to
 * firstScreen, which copies the cells out and notes what was cut.
 */
#include "features/files/screen_file.h"

namespace {

ScreenFileNotes firstScreen(const LoadedDocument& loaded, ScreenBytes& screen,
                            std::uint16_t& inputFieldColor) {
    if (!loaded.refused.empty()) return {false, 0, loaded.refused};
    screen = loaded.document.screenAt(0, 0x0720);
    if (loaded.inputFieldColor) inputFieldColor = *loaded.inputFieldColor;
    return {loaded.document.rows() > screenRows, loaded.notes.columnsDropped, {}};
}

}  // namespace

ScreenFileNotes readScreenFile(std::FILE* file, const std::string& name, ScreenBytes& screen,
                               std::uint16_t& inputFieldColor) {
    return firstScreen(readDocumentFile(file, name), screen, inputFieldColor);
}

bool loadScreenFile(const std::string& name, LoadedScreen& loaded, std::string& reason) {
    LoadedDocument document;
    // A failure with refused set is let through: the call then returns true, and the caller finds
    // the refusal in loaded.notes.
    if (!loadDocumentFile(name, document, reason) && document.refused.empty()) return false;
    loaded.notes = firstScreen(document, loaded.cells, loaded.inputFieldColor);
    return true;
}
