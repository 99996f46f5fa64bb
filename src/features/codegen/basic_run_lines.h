// How one display run becomes BASIC lines that redraw it.
#pragma once

#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

// BASIC refuses longer program lines, line number included.
constexpr std::size_t basicLineMax = 255;
// Room for the statements of a line: the line number (up to 5 digits) and a space
// come first.
constexpr std::size_t basicStatementMax = basicLineMax - 6;

// Between the statements of a line: " : ", or ":" in the compact form.
std::string basicSeparator(bool compact);

// "LOCATE r,c : " for a cell (rows and columns from 0), as BASIC counts them (from 1);
// in the compact form "LOCATE r,c:". After anything printed up to column 80 the cursor
// stays past that column, and BASIC then puts a PRINT or INPUT at column 80 of rows
// 1-24 at the start of the next row; with `pastColumn80` (the cursor may stand there)
// such a statement is first sent to column 1 of its row ("LOCATE r, 1 : LOCATE r,80 :
// "), which clears that state.
std::string basicLocate(int row, int col, bool pastColumn80 = false, bool compact = false);

// The compact form's lines: each line joined to the one before while the joined line
// stays within the limit, except after a REM or an IF (they take the rest of a line).
std::vector<std::string> packBasicLines(const std::vector<std::string>& lines);

// Where the next PRINT puts its first character, as far as the lines so far tell.
struct BasicCursor {
    bool known = false;  // false at the start (the caller's) and after a scroll
    int row = 0;         // from 0, when known
    int col = 0;
    bool pastColumn80 = true;  // the last output may have ended in column 80
};

// Appends the lines (without line numbers) that draw the run at its place in the
// current colour: LOCATE and PRINT of its text, as one line when it fits. Bytes that
// cannot stand in a string literal (0x00, 0x1A, the quote) are printed as CHR$(n);
// glyphs that PRINT would obey as control codes (bell, tab, line feed, home, form feed,
// return, the four cursor moves) are printed as a space and then poked into the colour
// text memory (in the compact form as bare POKEs: the caller sets DEF SEG once and
// learns from the result that the run has any). A run that does not fit in one line is split, each
// piece with its own LOCATE. In the compact form a LOCATE is left out where the cursor already
// stands: after a PRINT that ended just before it, or at the start of a row after one that ended in
// column 80 of the row above (but not below row 24, where that scrolls). cursor is updated for the
// run.
bool appendRunLines(const DisplayRun& run, std::vector<std::string>& lines, BasicCursor& cursor,
                    bool compact);
