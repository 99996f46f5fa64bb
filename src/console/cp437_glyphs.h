// The IBM PC character set (code page 437) as the terminal shows it: every byte has a
// glyph of width one, and typed Unicode text maps back to the byte where one exists.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character for a byte: the PC glyphs, including the faces, suits and arrows
// of 0x01-0x1F and the house of 0x7F. 0x00 and 0xFF (a blank) give U+0020 and U+00A0.
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte for a typed character, or -1 when code page 437 has none. 0x00 is never the
// answer: typed blanks are 0x20.
int unicodeToCp437(char32_t character);

// A printable ASCII stand-in for terminals that cannot show UTF-8: lines become - | = +,
// shades and blocks . : # and accented letters their base letter.
char asciiSubstitute(std::uint8_t byte);

// Appends what the terminal must be sent to show the byte: its glyph in UTF-8, or the
// ASCII stand-in. Never a control character, so screen contents cannot reach the
// terminal as commands.
void appendGlyph(std::string& out, std::uint8_t byte, bool utf8);

// Decodes the first character of a UTF-8 text; 0 for an empty or malformed text.
char32_t firstCodePoint(const std::string& text);
