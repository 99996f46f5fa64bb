/*
 * Turns UTF-8 text into code page 437 bytes, one for each decoded code point. ASCII passes
 * unchanged, the drawing characters go through the glyphs table, and anything else becomes '?'.
 */
#include "settings/picture_text.h"

#include <cstdint>

namespace {

struct Glyph {
    char32_t code;
    std::uint8_t cp437;
};

// A character beyond ASCII needs an entry here to keep its shape.
constexpr Glyph glyphs[] = {
    {U'─', 0xC4}, {U'│', 0xB3}, {U'┌', 0xDA}, {U'┐', 0xBF}, {U'└', 0xC0}, {U'┘', 0xD9},
    {U'├', 0xC3}, {U'┤', 0xB4}, {U'┬', 0xC2}, {U'┴', 0xC1}, {U'┼', 0xC5}, {U'═', 0xCD},
    {U'║', 0xBA}, {U'╔', 0xC9}, {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC}, {U'╒', 0xD5},
    {U'╕', 0xB8}, {U'╘', 0xD4}, {U'╛', 0xBE}, {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2},
    {U'█', 0xDB}, {U'▄', 0xDC}, {U'▌', 0xDD}, {U'▐', 0xDE}, {U'▀', 0xDF}, {U'↕', 0x12},
    {U'↔', 0x1D}, {U'↓', 0x19}, {U'▼', 0x1F},
};

char cp437Of(char32_t code) {
    if (code < 0x80) return static_cast<char>(code);
    for (const Glyph& glyph : glyphs) {
        if (glyph.code == code) return static_cast<char>(glyph.cp437);
    }
    return '?';
}

// Decodes one UTF-8 sequence at text[i] and advances i past it.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    auto byte = static_cast<unsigned char>(text[i++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // The mask strips the length bits of the lead byte. For E2 94 80 extra is 2 and the mask 0x0F,
    // leaving 2; the two further bytes make it 0x94, then 0x2500, which the table maps to 0xC4.
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    // Text that ends inside a sequence stops the loop instead of reading past the end.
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
