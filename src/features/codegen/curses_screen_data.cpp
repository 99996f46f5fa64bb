/*
 * Collects what a curses program has to hold for one screen and turns bytes and numbers into C
 * source text. describeCursesScreen makes the lists that decide the table entries, while
 * cLiteralTokens and hexNumber give the written forms. Both the list of codes and the literals go
 * through drawnCode, so a code 0 counts as the blank it is written as.
 */
#include "features/codegen/curses_screen_data.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "features/codegen/form_field_names.h"

namespace {

// Bit 7 is masked off before the search, so 0x9F and 0x1F share the entry 0x1F.
void addAttribute(std::vector<std::uint8_t>& attributes, std::uint8_t attribute) {
    const auto pair = static_cast<std::uint8_t>(attribute & 0x7F);
    if (std::find(attributes.begin(), attributes.end(), pair) == attributes.end())
        attributes.push_back(pair);
}

bool isAscii(std::uint8_t code) {
    return code >= 0x20 && code <= 0x7E;
}

}  // namespace

std::uint8_t drawnCode(std::uint8_t code) {
    return code == 0 ? std::uint8_t{' '} : code;
}

CursesScreen describeCursesScreen(const GeneratorInput& in) {
    CursesScreen screen;
    screen.fields = formFields(in);
    screen.runs = scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank);
    std::array<bool, 256> used{};
    addAttribute(screen.attributes, cellAttr(in.blank));
    used[drawnCode(cellChar(in.blank))] = true;
    for (const DisplayRun& run : screen.runs) {
        addAttribute(screen.attributes, run.attribute);
        for (std::uint8_t code : run.text) used[drawnCode(code)] = true;
    }
    if (!screen.fields.empty())
        addAttribute(screen.attributes, static_cast<std::uint8_t>(in.inputFieldColor));
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int code = 0; code < 256; ++code)
        if (used[static_cast<std::size_t>(code)] && !isAscii(static_cast<std::uint8_t>(code)))
            screen.glyphCodes.push_back(static_cast<std::uint8_t>(code));
    return screen;
}

std::vector<std::string> cLiteralTokens(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> tokens;
    std::uint8_t previous = 0;
    for (std::uint8_t raw : text) {
        const std::uint8_t c = drawnCode(raw);
        // Three question marks in a row become ?, \? and \?, since previous holds the character
        // and not its escaped form.
        if (c == '"' || c == '\\' || (c == '?' && previous == '?')) {
            tokens.push_back({'\\', static_cast<char>(c)});
        } else if (isAscii(c)) {
            tokens.push_back(std::string(1, static_cast<char>(c)));
        } else {
            // The top digit takes two bits and the others three each: 0xC4 gives 3, 0 and 4, so
            // \304.
            tokens.push_back({'\\', static_cast<char>('0' + (c >> 6)),
                              static_cast<char>('0' + ((c >> 3) & 7)),
                              static_cast<char>('0' + (c & 7))});
        }
        previous = c;
    }
    return tokens;
}

std::string hexNumber(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}
