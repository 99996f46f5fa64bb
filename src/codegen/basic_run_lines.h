// How one display run becomes BASIC lines that redraw it.
#pragma once

#include <string>
#include <vector>

#include "codegen/screen_scans.h"

// BASIC refuses longer program lines, line number included.
constexpr std::size_t basicLineMax = 255;
// Room for the statements of a line: the line number (up to 5 digits) and a space
// come first.
constexpr std::size_t basicStatementMax = basicLineMax - 6;

// "LOCATE r,c : " for a cell (rows and columns from 0), as BASIC counts them (from 1).
std::string basicLocate(int row, int col);

// Appends the lines (without line numbers) that draw the run at its place in the
// current colour: LOCATE and PRINT of its text, as one line when it fits. Bytes that
// cannot stand in a string literal (0x00, 0x1A, the quote) are printed as CHR$(n);
// glyphs that PRINT would obey as control codes (bell, tab, line feed, home, form feed,
// return, the four cursor moves) are printed as a space and then poked into the colour
// text memory. A run that does not fit in one line is split, each piece with its own
// LOCATE.
void appendRunLines(const DisplayRun& run, std::vector<std::string>& lines);
