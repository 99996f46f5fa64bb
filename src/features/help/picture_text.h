// The fixed pictures (help page) are kept in the source as readable UTF-8; this turns
// them into the code page 437 bytes the screen holds.
#pragma once

#include <string>
#include <string_view>

// ASCII passes through; every IBM PC glyph becomes its code page 437 code; any other
// character, and any byte that is not well-formed UTF-8, becomes '?'.
std::string cp437FromUtf8(std::string_view text);
