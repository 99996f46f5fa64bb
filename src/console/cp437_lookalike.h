// Unicode text into code page 437 without losing columns: what pasted text and UTF-8
// art files become inside the program.
#pragma once

#include <string>

// The code page 437 bytes that stand for one character: its own byte where the code
// page has it; else a single look-alike glyph when iconv's transliteration gives one
// (typographic quotes, the no-break space); else one '?' for each column the character
// takes in a terminal (two for a wide character, none for a combining mark).
std::string cp437Lookalike(char32_t character);
