// UTF-8 as the terminal sends it, byte by byte.
#pragma once

#include <string>

// Continuation bytes after a UTF-8 lead byte, or -1 for a byte no character begins with.
inline int utf8ContinuationsAfter(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

inline bool isUtf8Continuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// A byte of an 8-bit terminal, read as Latin-1, in UTF-8.
inline std::string latin1ToUtf8(unsigned char byte) {
    if (byte < 0x80) return std::string(1, static_cast<char>(byte));
    std::string out;
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
    return out;
}
