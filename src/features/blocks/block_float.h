// Carrying a marked block across the display (copy and move) until it is dropped.
#pragma once

#include "features/blocks/block_mark.h"

// Floats the block, shown marked, with the cursor keys, one cell per key, or carried by
// a drag of the mouse's left button; each cell it uncovers comes back from the work
// screen copy. Releasing the button does not drop it. Enter, F6, F7 or F8 drop it: the marked
// look goes and last/lastCursor take its new place, its corners on the sides they had in
// mark. The cursor must stand on mark's moving corner.
void floatBlock(const BlockMark& mark, BlockMark& last, CursorPos& lastCursor);
