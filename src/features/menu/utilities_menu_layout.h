// The utilities menu's picture: its frame, its choices and the notice under them.
#pragma once

#include "console/cell.h"

// Draws the menu on a display its caller has cleared.
void drawUtilitiesMenu();
// The key of the choice drawn on the row at (row, col), between the frame's sides (the
// letter or digit shown at column 11), or 0 where no choice is.
KeyCode menuChoiceAt(int row, int col);
// Puts back the right-hand part of a menu row (the side of the frame and what lies
// beyond it), which a long typed name can run over.
void redrawMenuRowEnd(int row);
