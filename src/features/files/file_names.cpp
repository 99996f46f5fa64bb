/*
 * Rewrites the extension of the shared editorState.fileName in place, leaving an empty name alone;
 * extensionEquals only compares.
 */
#include "features/files/file_names.h"

#include <cstring>
#include <initializer_list>

#include "console/ascii_case.h"
#include "console/path_parts.h"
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
    const std::size_t dot = extensionDot(name);
    const bool none = dot == std::string_view::npos;
    if (none || (replaceSourceExtension && hasSourceExtension(name + dot))) {
        const std::size_t stem = none ? std::strlen(name) : dot;
        // The four characters of ".scr" must fit, and the check comes before any write so that a
        // refusal leaves the name whole.
        if (stem + 4 > fileNameMax) return false;
        std::strcpy(name + stem, ".scr");
    }
    return true;
}

void setDefaultExtension(const char* extension) {
    char* name = editorState.fileName;
    if (name[0] == '\0') return;
    const std::size_t dot = extensionDot(name);
    int position = static_cast<int>(dot == std::string_view::npos ? std::strlen(name) : dot);
    if (position >= fileNameMax) return;  // no room even for the "."
    name[position++] = '.';
    // At the limit the extension is cut short: with 18 characters before it, the "." lands at 18,
    // one letter at 19 and the end mark at 20.
    for (; *extension != '\0' && position < defaultExtensionLimit; ++extension) {
        name[position++] = *extension;
    }
    name[position] = '\0';
}

int extensionEquals(const char* nameExtension, const char* listed) {
    for (; *listed != '\0'; ++listed, ++nameExtension) {
        // A name that ends first stops here, as its end mark differs from the listed letter, so
        // nothing past it is read.
        if (upperAscii(*nameExtension) != upperAscii(*listed)) return 0;
    }
    return *nameExtension == '\0' ? 1 : 0;
}
