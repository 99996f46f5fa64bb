// The utilities menu's picture: its frame, its choices and the notice under them.
#pragma once

// Draws the menu on a display its caller has cleared.
void drawUtilitiesMenu();
// Puts back the right-hand part of a menu row (the side of the frame and what lies
// beyond it), which a long typed name can run over.
void redrawMenuRowEnd(int row);
