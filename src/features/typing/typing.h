// Typing, cursor movement and line drawing on the live display.
#pragma once

#include "console/cell.h"

// Fills the four line-style tables: every entry its own index, then the drawing keys.
void buildLineChars();
// Types one key in charColor (a scan code through the line style), then advances.
void typeKey(KeyCode key);
// Turns the direction for a corner key; redraws the status line when it changed.
void turnAtCorner(KeyCode key);
// One step in the current direction, stopping at the edge of the editable rows.
void advanceCursor();
// Opens a blank cell at the cursor; column 79's cell is lost.
void shiftRowRight();
// Removes the cell left of the cursor; the cursor column must be above 0.
void deleteLeft();
// Sets the line style (above 3 becomes 0) and shows it.
void setLineStyle(int style);

// The editing keys.
void cursorKey(KeyCode key);
void backspaceKey();
void deleteKey();
void enterKey();
void nextDirection();
