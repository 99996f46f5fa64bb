/*
 * Converts between UTF-8 bytes and code points. The lead byte alone fixes a character's length;
 * decodeUtf8 then checks the bytes after it, and decodeUtf8Text repeats that along a text.
 */
#include "console/utf8.h"

int utf8ContinuationsAfter(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

Utf8Char decodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const int continuations = utf8ContinuationsAfter(lead);
    if (continuations < 0) return {};
    const auto length = static_cast<std::size_t>(continuations) + 1;
    // Checked before the loop, which would otherwise read past the end.
    if (text.size() < length) return {};
    if (length == 1) return {lead, 1};
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 gives 2. Each
    // continuation byte then adds six bits.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isUtf8Continuation(byte(i))) return {};
        code = code << 6 | (byte(i) & 0x3F);
    }
    return {code, length};
}

std::u32string decodeUtf8Text(std::string_view text, char32_t replacement) {
    std::u32string out;
    while (!text.empty()) {
        const Utf8Char next = decodeUtf8(text);
        out += next.length == 0 ? replacement : next.code;
        // Dropping just one byte lets decoding resume at the next good character: E2 94 'A' gives
        // two replacements, then A.
        text.remove_prefix(next.length == 0 ? 1 : next.length);
    }
    return out;
}

std::string encodeUtf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+2500 becomes E2 94 80: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}
