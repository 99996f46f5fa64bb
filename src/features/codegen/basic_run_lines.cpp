/*
 * Draws a display run in two passes: PRINT lines for the whole text, then POKEs for the glyphs
 * that PRINT would obey as control codes. The cursor record passed from run to run tells the next
 * one whether its LOCATE can be dropped or needs a detour through column 1. Packing is a separate,
 * later step over finished lines, and both steps keep to basicStatementMax.
 */
#include "features/codegen/basic_run_lines.h"

#include <cstdint>
#include <cstdio>

namespace {

enum class Glyph { plain, chr, poke };

Glyph glyphKind(std::uint8_t c) {
    switch (c) {
        case 0x00:  // LOAD drops the rest of the line
        case 0x1A:  // LOAD stops reading the file
        case 0x22:  // ends the literal
            return Glyph::chr;
        case 0x07:
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x1C:
        case 0x1D:
        case 0x1E:
        case 0x1F:
            return Glyph::poke;
        default:
            return Glyph::plain;
    }
}

std::string locate(int row, int col, bool pastColumn80, bool compact) {
    return basicLocate(row, col, pastColumn80, compact) + "PRINT ";
}

// One LOCATE ... PRINT line being filled cell by cell.
struct PrintLine {
    std::string head;
    std::string items;  // literals and CHR$() items, each followed by ";"
    bool inLiteral = false;

    // The bytes A, quote, B build "A";CHR$(34);"B"; in items. A poked glyph still takes up a space
    // here, so that the characters after it keep their columns.
    void add(std::uint8_t c) {
        if (glyphKind(c) == Glyph::chr) {
            closeLiteral();
            items += "CHR$(" + std::to_string(c) + ");";
            return;
        }
        if (!inLiteral) {
            items += '"';
            inLiteral = true;
        }
        items += glyphKind(c) == Glyph::poke ? ' ' : static_cast<char>(c);
    }
    void closeLiteral() {
        if (inLiteral) items += "\";";
        inLiteral = false;
    }
    std::string text() const {
        // Closes the literal on a copy, so the line can be measured and still take more
        // characters.
        PrintLine done = *this;
        done.closeLiteral();
        return done.head + done.items;
    }
};

void appendPrintLines(const DisplayRun& run, std::vector<std::string>& lines,
                      const BasicCursor& cursor, bool compact) {
    const bool reached = compact && cursor.known && cursor.row == run.row && cursor.col == run.col;
    PrintLine line;
    line.head = reached ? "PRINT " : locate(run.row, run.col, cursor.pastColumn80, compact);
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        PrintLine longer = line;
        longer.add(run.text[i]);
        // The trial line is measured with its closing quote and semicolon. When it is too long,
        // the last line that fitted is written and the current character opens the next piece.
        if (longer.text().size() > basicStatementMax) {
            lines.push_back(line.text());
            longer = PrintLine{};
            // The piece before ended short of column 80, so the cursor stands here.
            longer.head =
                compact ? "PRINT " : locate(run.row, run.col + static_cast<int>(i), false, false);
            longer.add(run.text[i]);
        }
        line = longer;
    }
    lines.push_back(line.text());
}

// The POKEs of the glyphs PRINT cannot show, between DEF SEG=&HB800 and DEF SEG; in the
// compact form bare, one a line, since the subroutine sets the segment once. True when
// the run has any.
bool appendPokeLines(const DisplayRun& run, std::vector<std::string>& lines, bool compact) {
    const std::size_t before = lines.size();
    if (compact) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            if (glyphKind(run.text[i]) != Glyph::poke) continue;
            // Each cell takes two bytes and each row 160, so row 3, column 10 gives 500. That is
            // the character byte; the attribute beside it stays as the printed space left it.
            const int offset = run.row * 160 + (run.col + static_cast<int>(i)) * 2;
            lines.push_back("POKE " + std::to_string(offset) + "," + std::to_string(run.text[i]));
        }
        return lines.size() != before;
    }
    const std::string separator = basicSeparator(compact);
    const std::string head = "DEF SEG=&HB800";
    const std::string tail = separator + "DEF SEG";
    std::string line = head;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        if (glyphKind(run.text[i]) != Glyph::poke) continue;
        const int offset = run.row * 160 + (run.col + static_cast<int>(i)) * 2;
        std::string poke =
            separator + "POKE " + std::to_string(offset) + "," + std::to_string(run.text[i]);
        // Counting the tail here leaves room to restore the segment on every line.
        if (line.size() + poke.size() + tail.size() > basicStatementMax) {
            lines.push_back(line + tail);
            line = head;
        }
        line += poke;
    }
    if (line != head) lines.push_back(line + tail);
    return lines.size() != before;
}

}  // namespace

std::string basicSeparator(bool compact) {
    return compact ? ":" : " : ";
}

std::string basicLocate(int row, int col, bool pastColumn80, bool compact) {
    char text[48];
    std::snprintf(text, sizeof text, compact ? "LOCATE %d,%d:" : "LOCATE %2d,%2d : ", row + 1,
                  col + 1);
    // Row 4, column 79 gives "LOCATE  5, 1 : LOCATE  5,80 : ". The inner call passes false, so it
    // adds no further detour.
    if (pastColumn80 && col == screenCols - 1 && row < screenRows - 1) {
        return basicLocate(row, 0, false, compact) + text;
    }
    return text;
}

std::vector<std::string> packBasicLines(const std::vector<std::string>& lines) {
    std::vector<std::string> packed;
    for (const std::string& line : lines) {
        // The IF is searched for anywhere, because it may already have been joined behind other
        // statements. A literal containing "IF " also stops the joining, which costs only an extra
        // line.
        const bool joins = !packed.empty() && !packed.back().starts_with("REM") &&
                           packed.back().find("IF ") == std::string::npos &&
                           packed.back().size() + 1 + line.size() <= basicStatementMax;
        if (joins)
            packed.back() += ":" + line;
        else
            packed.push_back(line);
    }
    return packed;
}

bool appendRunLines(const DisplayRun& run, std::vector<std::string>& lines, BasicCursor& cursor,
                    bool compact) {
    // PRINT has to come first, since its space would otherwise overwrite the poked glyph.
    appendPrintLines(run, lines, cursor, compact);
    const bool poked = appendPokeLines(run, lines, compact);
    const int end = run.col + static_cast<int>(run.text.size());
    cursor.pastColumn80 = end == screenCols;
    cursor.row = run.row;
    cursor.col = end;
    cursor.known = true;
    if (end == screenCols) {
        // The next PRINT starts the next row; from BASIC's row 24 that scrolls rows 1-24.
        cursor.row = run.row + 1;
        cursor.col = 0;
        // A run ending in column 80 of row 22 leaves a known position at row 23, column 0. From
        // row 23 on the position counts as unknown, so the next run gets its LOCATE.
        cursor.known = run.row < screenRows - 2;
    }
    return poked;
}
