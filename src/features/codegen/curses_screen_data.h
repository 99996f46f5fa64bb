// What a generated curses program holds about its screen: the fields and runs of the
// two scans, the attributes and the characters outside ASCII that it shows, and its
// text as C string literals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"
#include "features/codegen/screen_scans.h"

struct CursesScreen {
    std::vector<InputField> fields;
    std::vector<DisplayRun> runs;
    // The attributes shown, blink aside, in the order of first use: the blank's first,
    // the input-field colour last (when there are fields).
    std::vector<std::uint8_t> attributes;
    // The character codes shown outside 0x20-0x7E, ascending: the entries of the
    // program's glyph table.
    std::vector<std::uint8_t> glyphCodes;
};

CursesScreen describeCursesScreen(const GeneratorInput& in);

// The code a cell is drawn with: code 0 becomes the blank it shows as, since a C string
// cannot hold it.
std::uint8_t drawnCode(std::uint8_t code);

// The source form of each character of a string literal: printable ASCII as itself
// (quote and backslash escaped, a '?' after a '?' too, so no trigraph forms), every
// other byte as a three-digit octal escape, which never takes a following digit.
std::vector<std::string> cLiteralTokens(const std::vector<std::uint8_t>& text);

// "0x" and two (or, with digits 4, four) upper-case hexadecimal digits.
std::string hexNumber(unsigned value, int digits = 2);
