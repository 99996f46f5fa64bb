// UTF-8, the one reader and writer: the program's texts (the fixed pictures), the
// characters the terminal delivers and the Unicode files are UTF-8; everything inside is
// code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One character read from the front of a text.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;  // bytes it took; 0 for an empty or malformed front
};

// The continuation bytes that follow a byte at the front of a character: 0 for ASCII,
// 1 to 3 after a lead byte, -1 for a byte no well-formed character begins with (a
// continuation byte, the overlong leads C0 and C1, F5 to FF).
int utf8ContinuationsAfter(unsigned char lead);

inline bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the character the text begins with. Malformed: a byte that cannot begin a
// character, a continuation byte missing or not of the form 10xxxxxx, a text cut short.
Utf8Char decodeUtf8(std::string_view text);

// Every character of a text; each malformed front becomes replacement and costs one
// byte.
std::u32string decodeUtf8Text(std::string_view text, char32_t replacement = U'\uFFFD');

// The UTF-8 bytes of a character (a code point up to U+10FFFF).
std::string encodeUtf8(char32_t code);
