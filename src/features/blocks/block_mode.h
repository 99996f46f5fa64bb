// Block marking: F5, F7 and F8 in the editor mark a rectangle from the cursor, then
// paint, copy, move or clear it.
#pragma once

// Runs block marking from the cursor until it ends.
void blockMode();
