#include "features/help/picture_text.h"

#include <cstdint>

#include "console/cp437_glyphs.h"

namespace {

char cp437Of(char32_t code) {
    if (code < 0x80) return static_cast<char>(code);
    int byte = unicodeToCp437(code);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

// Decodes one UTF-8 sequence at text[i] and advances i past it.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = static_cast<unsigned char>(text[i++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (; extra > 0 && i < text.size(); --extra) {
        code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

}  // namespace

std::string cp437FromUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) out += cp437Of(nextCodePoint(text, i));
    return out;
}
