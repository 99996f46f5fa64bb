#include "golden_screen.h"

#include <fstream>
#include <sstream>

#include "console/utf8.h"
#include "scenario.h"

namespace {

// Code page 437 codes of the glyphs the pictures use, written out from the code page.
const std::map<char32_t, std::uint8_t> cp437Codes = {
    {U'↕', 0x12}, {U'↓', 0x19}, {U'→', 0x1A}, {U'↔', 0x1D}, {U'▼', 0x1F}, {U'░', 0xB0},
    {U'▒', 0xB1}, {U'▓', 0xB2}, {U'│', 0xB3}, {U'┤', 0xB4}, {U'╕', 0xB8}, {U'║', 0xBA},
    {U'╗', 0xBB}, {U'╝', 0xBC}, {U'┐', 0xBF}, {U'└', 0xC0}, {U'┴', 0xC1}, {U'┬', 0xC2},
    {U'├', 0xC3}, {U'─', 0xC4}, {U'┼', 0xC5}, {U'╚', 0xC8}, {U'╔', 0xC9}, {U'═', 0xCD},
    {U'╘', 0xD4}, {U'╒', 0xD5}, {U'┘', 0xD9}, {U'┌', 0xDA}, {U'█', 0xDB}, {U'▄', 0xDC},
    {U'▌', 0xDD}, {U'▐', 0xDE}, {U'▀', 0xDF},
};

std::string toCp437(const std::string& utf8) {
    std::string out;
    for (char32_t code : decodeUtf8Text(utf8)) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            auto found = cp437Codes.find(code);
            out += found == cp437Codes.end() ? '?' : static_cast<char>(found->second);
        }
    }
    return out;
}

// One cell shown readably: ASCII as itself, a known glyph as its Unicode character.
std::string showByte(std::uint8_t byte) {
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
    for (const auto& [code, cp437] : cp437Codes) {
        if (cp437 != byte) continue;
        std::string out;
        char32_t c = code;
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
        return out;
    }
    return "?";
}

std::vector<std::string> readRows(const std::string& path, bool utf8) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line) && rows.size() < screenRows) {
        std::string row = utf8 ? toCp437(line) : line;
        row.resize(screenCols, utf8 ? ' ' : '.');
        rows.push_back(row);
    }
    rows.resize(screenRows, std::string(screenCols, utf8 ? ' ' : '.'));
    return rows;
}

char letterOf(const AttributeLegend& legend, std::uint8_t attribute) {
    for (const auto& [letter, value] : legend) {
        if (value == attribute && letter != '.') return letter;
    }
    return attribute == 0x07 ? '.' : '?';
}

std::string hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

GoldenScreen loadGolden(const std::string& name, const AttributeLegend& legend) {
    const std::string base = std::string(GOLDEN_DIR) + "/" + name;
    GoldenScreen golden{readRows(base + ".txt", true), readRows(base + ".attr", false), legend};
    golden.legend.emplace('.', 0x07);
    return golden;
}

::testing::AssertionResult screenMatches(const GoldenScreen& golden) {
    std::ostringstream differences;
    int count = 0;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const auto wantChar = static_cast<std::uint8_t>(golden.rows[row][col]);
            const std::uint8_t want = golden.legend.at(golden.attrs[row][col]);
            const std::uint8_t gotChar = Scenario::ch(row, col);
            const std::uint8_t got = Scenario::attr(row, col);
            // A blank shows only its background, and the pictures keep theirs black.
            const bool attrOk = wantChar == ' ' ? (got & 0x70) == (want & 0x70) : got == want;
            if (gotChar == wantChar && attrOk) continue;
            if (++count <= 20) {
                differences << "  (" << row << "," << col << ") want '" << showByte(wantChar)
                            << "' " << hex(want) << ", got '" << showByte(gotChar) << "' "
                            << hex(got) << "\n";
            }
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    std::ostringstream message;
    message << count << " cells differ:\n" << differences.str() << "actual screen:\n";
    for (int row = 0; row < screenRows; ++row) {
        message << (row < 10 ? " " : "") << row << " |";
        for (int col = 0; col < screenCols; ++col) message << showByte(Scenario::ch(row, col));
        message << "|\n";
    }
    message << "actual attributes ('?' not in the legend):\n";
    for (int row = 0; row < screenRows; ++row) {
        message << (row < 10 ? " " : "") << row << " |";
        for (int col = 0; col < screenCols; ++col) {
            message << letterOf(golden.legend, Scenario::attr(row, col));
        }
        message << "|\n";
    }
    return ::testing::AssertionFailure() << message.str();
}
