/*
 * Loads a drawn screen into two fixed grids, one of code page 437 bytes and one of legend letters,
 * and compares them with the console's screen as Scenario reports it. The comparison and the
 * rewrite index those grids without bounds checks, so they rely on the padding done while loading.
 * One cell test serves both, so a rewrite changes just the cells that a failure would count. A
 * mismatch ends in a failure message with the whole actual screen, or, when goldens are being
 * updated, in new files.
 */
#include "golden_screen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/cp437_glyphs.h"
#include "console/utf8.h"
#include "golden_file.h"
#include "scenario.h"

namespace {

// A golden's text in code page 437: each character as the byte that shows it, '?' for
// one the code page lacks.
std::string toCp437(const std::string& utf8) {
    std::string out;
    for (std::string_view rest = utf8; !rest.empty();) {
        Utf8Char c = decodeUtf8(rest);
        if (c.length == 0) {
            // A bad byte becomes one '?' and is skipped alone, so the loop moves on and decoding
            // resumes at the next byte.
            out += '?';
            rest.remove_prefix(1);
            continue;
        }
        int byte = c.code == U' ' ? ' ' : unicodeToCp437(c.code);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        rest.remove_prefix(c.length);
    }
    return out;
}

// One cell shown readably: ASCII as itself, anything else as its glyph.
std::string showByte(std::uint8_t byte) {
    // Control bytes go through the glyph table too: a raw 0x0A would break the row in a message or
    // a golden file.
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
    return encodeUtf8(cp437ToUnicode(byte));
}

std::vector<std::string> readRows(const std::string& path, bool utf8) {
    std::ifstream in(path);
    // A missing file is recorded as a failure but does not stop the test; the grid then comes out
    // blank.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line) && rows.size() < screenRows) {
        std::string row = utf8 ? toCp437(line) : line;
        // Must follow the conversion, because resize counts bytes: a shade glyph takes three in
        // UTF-8 but one here. Longer rows are cut to the screen's width.
        row.resize(screenCols, utf8 ? ' ' : '.');
        rows.push_back(row);
    }
    rows.resize(screenRows, std::string(screenCols, utf8 ? ' ' : '.'));
    return rows;
}

char letterOf(const AttributeLegend& legend, std::uint8_t attribute) {
    for (const auto& [letter, value] : legend) {
        // Passing over '.' lets another letter that the legend gives for 0x07 win; '.' is the
        // fallback below.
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
    GoldenScreen golden{readRows(base + ".txt", true), readRows(base + ".attr", false), legend,
                        base};
    // Short attribute rows are padded with '.', and legend.at throws for a letter it does not
    // know.
    golden.legend.emplace('.', 0x07);
    return golden;
}

namespace {

// Whether the screen's cell matches the golden's: a blank there asks only for its
// background, as the pictures keep theirs black.
bool cellMatches(const GoldenScreen& golden, int row, int col) {
    // Where char is signed, a byte such as 0xC5 would be -59 and never equal the screen's 197.
    const auto wantChar = static_cast<std::uint8_t>(golden.rows[row][col]);
    const std::uint8_t want = golden.legend.at(golden.attrs[row][col]);
    const std::uint8_t got = Scenario::attr(row, col);
    // The mask keeps bits 4 to 6. For a blank that wants 0x07, an actual 0x0E passes, since both
    // give 0, but 0x1E gives 0x10 and fails.
    const bool attrOk = wantChar == ' ' ? (got & 0x70) == (want & 0x70) : got == want;
    return Scenario::ch(row, col) == wantChar && attrOk;
}

// Rewrites the golden's differing cells from the screen, so the change to review is only
// what differs; false when an attribute has no letter in the legend.
bool rewriteGolden(const GoldenScreen& golden) {
    std::vector<std::string> rows = golden.rows, attrs = golden.attrs;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (cellMatches(golden, row, col)) continue;
            char letter = letterOf(golden.legend, Scenario::attr(row, col));
            // Leaves before either file is opened for writing, so the golden stays as it was.
            if (letter == '?') return false;
            rows[row][col] = static_cast<char>(Scenario::ch(row, col));
            attrs[row][col] = letter;
        }
    }
    std::string text, attrText;
    for (int row = 0; row < screenRows; ++row) {
        // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
        // an empty line.
        for (char ch : rows[row].substr(0, rows[row].find_last_not_of(' ') + 1)) {
            text += ch == ' ' ? std::string(" ") : showByte(static_cast<std::uint8_t>(ch));
        }
        text += '\n';
        attrText += attrs[row].substr(0, attrs[row].find_last_not_of('.') + 1) + '\n';
    }
    // Blank rows at the end are left out, as the hand-drawn files leave them.
    while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();
    while (attrText.size() >= 2 && attrText.ends_with("\n\n")) attrText.pop_back();
    std::ofstream(golden.base + ".txt") << text;
    std::ofstream(golden.base + ".attr") << attrText;
    return true;
}

}  // namespace

::testing::AssertionResult screenMatches(const GoldenScreen& golden) {
    std::ostringstream differences;
    int count = 0;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (cellMatches(golden, row, col)) continue;
            const auto wantChar = static_cast<std::uint8_t>(golden.rows[row][col]);
            const std::uint8_t want = golden.legend.at(golden.attrs[row][col]);
            const std::uint8_t gotChar = Scenario::ch(row, col);
            const std::uint8_t got = Scenario::attr(row, col);
            // Counts each differing cell but describes only the first 20.
            if (++count <= 20) {
                differences << "  (" << row << "," << col << ") want '" << showByte(wantChar)
                            << "' " << hex(want) << ", got '" << showByte(gotChar) << "' "
                            << hex(got) << "\n";
            }
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    // A refused rewrite falls through to the failure message, where '?' marks the attributes that
    // have no letter.
    if (golden_file::updating() && rewriteGolden(golden)) {
        std::fprintf(stderr, "rewrote the golden %s (%d cells)\n", golden.base.c_str(), count);
        return ::testing::AssertionSuccess();
    }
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
