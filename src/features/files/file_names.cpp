/*
 * Edits the extension of the shared editorState.fileName in place and compares extensions without
 * regard to letter case. An empty name is left alone, and an extension starts at the first ".".
 */
#include "features/files/file_names.h"

#include <cstring>
#include <initializer_list>

#include "console/ascii_case.h"
#include "model/editor_state.h"

namespace {

// The extension rules only ever write below this position.
constexpr int defaultExtensionLimit = 20;

bool hasSourceExtension(const char* dot) {
    for (const char* listed : {"C", "PRG", "BAS", "PAS"}) {
        if (extensionEquals(dot + 1, listed) != 0) return true;
    }
    return false;
}

}  // namespace

bool completeScreenImageName(bool replaceSourceExtension) {
    char* name = editorState.fileName;
    if (name[0] == '\0') return true;
    char* dot = std::strchr(name, '.');
    if (dot == nullptr || (replaceSourceExtension && hasSourceExtension(dot))) {
        const std::size_t stem = dot == nullptr ? std::strlen(name) : std::size_t(dot - name);
        // The test comes before any writing, so on false the name is unchanged.
        if (stem + 4 > fileNameMax) return false;
        std::strcpy(name + stem, ".scr");
    }
    return true;
}

void setDefaultExtension(const char* extension) {
    char* name = editorState.fileName;
    if (name[0] == '\0') return;
    const char* dot = std::strchr(name, '.');
    // An existing extension is replaced, not kept: "A.TXT" with "PAS" becomes "A.PAS".
    int position = dot == nullptr ? static_cast<int>(std::strlen(name)) : int(dot - name);
    if (position >= fileNameMax) return;  // no room even for the "."
    name[position++] = '.';
    for (; *extension != '\0' && position < defaultExtensionLimit; ++extension) {
        name[position++] = *extension;
    }
    name[position] = '\0';
}

int extensionEquals(const char* nameExtension, const char* listed) {
    for (; *listed != '\0'; ++listed, ++nameExtension) {
        // If the name's extension is shorter, its terminator differs here and stops the loop
        // before reading past it.
        if (upperAscii(*nameExtension) != upperAscii(*listed)) return 0;
    }
    // Leftover characters mean no match: "CPP" is not "C".
    return *nameExtension == '\0' ? 1 : 0;
}
