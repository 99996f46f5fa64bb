// Block marking: F5, F7 and F8 in the editor mark a rectangle from the cursor, then
// paint, copy, move or clear it. While marking, a drag of the mouse's left button
// stretches the block to the pointer as the cursor keys would.
#pragma once

// Runs block marking from the cursor until it ends.
void blockMode();
// A drag in the editor: the cursor goes to the cell where the button was pressed, and
// marking runs from there as blockMode's does, the block first stretched to the pointer
// at (toRow, toCol).
void dragBlockMode(int pressRow, int pressCol, int toRow, int toCol);
