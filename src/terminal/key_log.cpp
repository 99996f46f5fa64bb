/*
 * Opens the log once, at construction, and appends a line per noted key; with no file open, noting
 * does nothing.
 */
#include "terminal/key_log.h"

#include <cstdlib>

#include "console/key_codes.h"

KeyLog::KeyLog() {
    const char* name = std::getenv("KELVASTRUM_KEY_LOG");
    if (name != nullptr && *name != '\0') file = std::fopen(name, "a");
}

KeyLog::~KeyLog() {
    if (file != nullptr) std::fclose(file);
}

void KeyLog::note(KeyCode key, const MouseEvent& mouse) {
    if (file == nullptr) return;
    if (key == keys::mouse) {
        std::fprintf(file, "%04x %d %d %d %d\n", key, static_cast<int>(mouse.action), mouse.button,
                     mouse.row, mouse.col);
    } else {
        std::fprintf(file, "%04x\n", key);
    }
    // Without this, lines would sit in the buffer while the program runs.
    std::fflush(file);
}
