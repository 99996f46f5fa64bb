// Reading UTF-8: the program's texts (the fixed pictures) and the characters the terminal
// delivers are UTF-8; everything inside is code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One character read from the front of a text.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;  // bytes it took; 0 for an empty or malformed front
};

// Decodes the character the text begins with. Malformed: a byte that cannot begin a
// character, a continuation byte missing or not of the form 10xxxxxx, a text cut short.
Utf8Char decodeUtf8(std::string_view text);

// The UTF-8 bytes of a character (a code point up to U+10FFFF).
std::string encodeUtf8(char32_t code);
