#include "features/help/picture_text.h"

#include <cstdint>

#include "console/cp437_glyphs.h"
#include "console/utf8.h"

namespace {

char cp437Of(char32_t code) {
    if (code < 0x80) return static_cast<char>(code);
    int byte = unicodeToCp437(code);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

}  // namespace

std::string cp437FromUtf8(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const Utf8Char next = decodeUtf8(text);
        // A malformed byte is one character that code page 437 does not have.
        out += next.length == 0 ? '?' : cp437Of(next.code);
        text.remove_prefix(next.length == 0 ? 1 : next.length);
    }
    return out;
}
