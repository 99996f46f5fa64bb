// The utilities menu (F10): file commands, source generation, the directory listing,
// help and quitting, over a copy of the work screen taken when it opens.
#pragma once

// Returns 1 when the user chose to quit (the work stays in the copy), otherwise 0 with the
// work screen back on the display (or the screen just read), the cursor and charColor as
// they were and the status line redrawn.
int utilitiesMenu();
// Draws the menu on a display its caller has cleared.
void drawUtilitiesMenu();
// Puts back the right-hand part of a menu row (the side of the frame and what lies
// beyond it), which a long typed name can run over.
void redrawMenuRowEnd(int row);
