// The work screen's copy in program memory and the services built on it: bulk copies to
// and from the display and cell replacement.
#pragma once

#include <array>
#include <cstdint>

#include "console/cell.h"

// The 4000-byte copy: same layout as the display memory.
extern ScreenBytes& workScreenCopy;

Cell copyCellAt(int row, int col);
void setCopyCellAt(int row, int col, Cell cell);

// Copies the display into the copy, every row but the one the status line covers.
void saveWorkScreen();
// Copies all 4000 bytes back to the display (the status line goes; callers redraw it).
void restoreWorkScreen();
// Sets every cell of the copy to the Cell, then restores the display.
void fillWorkScreen(Cell cell);
// In the copy only, every cell equal to oldCell (all 16 bits) becomes newCell.
void replaceCell(Cell oldCell, Cell newCell);
// True when every cell of the screen (the copy, or the work as a rescue sees it) is the
// blank Cell.
bool isBlankScreen(const ScreenBytes& screen);
