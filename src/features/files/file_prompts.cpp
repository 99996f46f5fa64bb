#include "features/files/file_prompts.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "console/key_codes.h"
#include "model/editor_state.h"
#include "screens/display_helpers.h"

namespace {

constexpr std::uint8_t promptColor = 0x0E;
constexpr int promptRow = 20;
// A ten-character label such as "FILE SPEC:" starts at column 8, so the field begins at 8 + 10 =
// 18. Label and field together make the 38 columns that the prompts clear.
constexpr int fieldCol = 18;
constexpr int fieldWidth = 28;
constexpr int typedNameMax = 63;

bool printable(int c) {
    return c >= 0x20 && c <= 0x7E;
}

// The offered name is shown the way typing would show it: a name that outruns the row
// piles up in column 79 rather than wrapping onto the next row.
void offerName() {
    clearSpan(promptRow, fieldCol, fieldWidth, promptColor);
    if (editorState.fileName[0] != '\0') {
        setCursor(promptRow, fieldCol);
        for (const char* c = editorState.fileName; *c != '\0'; ++c) {
            putCharAttr(static_cast<std::uint8_t>(*c), promptColor);
        }
    }
    setCursor(promptRow, fieldCol);
}

// Returns 1 when a new name was typed and confirmed.
int typeNewName(char first) {
    clearSpan(promptRow, fieldCol, fieldWidth, promptColor);
    char buffer[typedNameMax + 1];
    buffer[0] = first;
    // The first key is already in buffer, so input starts at length 1. Because typing goes into a
    // local buffer, Esc or an emptied line leaves the old name untouched.
    if (lineInput(buffer, 1, typedNameMax, promptColor) == keys::esc) return 0;
    if (buffer[0] == '\0') return 0;
    std::strcpy(editorState.fileName, buffer);
    return 1;
}

int chooseName() {
    for (;;) {
        offerName();
        // Keys whose low byte is 0 are passed over without a beep.
        int key = 0;
        while (key == 0) key = waitKey() & 0xFF;
        if (key == keys::enter) return editorState.fileName[0] != '\0' ? 1 : 0;
        if (key == keys::esc) return 0;
        if (printable(key)) return typeNewName(static_cast<char>(key));
        beep(800, 50);
    }
}

}  // namespace

int promptFileName(const char* label) {
    setCursor(promptRow, 8);
    putText(label, promptColor);
    int result = chooseName();
    clearSpan(promptRow, 8, 38, promptColor);
    return result;
}

void promptDirectorySpec(char* buffer) {
    clearSpan(promptRow, 8, 38, promptColor);
    putText("FILE SPEC:", promptColor);
    lineInput(buffer, 0, directorySpecMax, promptColor);
}

QuitAnswer askSaveWorkScreen() {
    clearSpan(19, 14, 32, promptColor);
    putText("SAVE WORK SCREEN ? ", promptColor);
    char answer[5];
    // Esc cancels here as it does everywhere else: the work is not thrown away by it.
    if (lineInput(answer, 0, 4, promptColor) == keys::esc) return QuitAnswer::cancel;
    if (answer[0] != 'Y' && answer[0] != 'y') return QuitAnswer::no;
    clearSpan(19, 14, 32, promptColor);
    return QuitAnswer::yes;
}
