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

// "LOCATE r,c : " for a cell (rows and columns from 0), as BASIC counts them (from 1).
// After anything printed up to column 80 the cursor stays past that column, and BASIC
// then puts a PRINT or INPUT at column 80 of rows 1-24 at the start of the next row;
// with `pastColumn80` (the cursor may stand there) such a statement is first sent to
// column 1 of its row ("LOCATE r, 1 : LOCATE r,80 : "), which clears that state.
std::string basicLocate(int row, int col, bool pastColumn80 = false);

// Appends the lines (without line numbers) that draw the run at its place in the
// current colour: LOCATE and PRINT of its text, as one line when it fits. Bytes that
// cannot stand in a string literal (0x00, 0x1A, the quote) are printed as CHR$(n);
// glyphs that PRINT would obey as control codes (bell, tab, line feed, home, form feed,
// return, the four cursor moves) are printed as a space and then poked into the colour
// text memory. A run that does not fit in one line is split, each piece with its own
// LOCATE. pastColumn80 tells whether the cursor may stand past column 80 (see
// basicLocate) and is updated for the run.
void appendRunLines(const DisplayRun& run, std::vector<std::string>& lines, bool& pastColumn80);
