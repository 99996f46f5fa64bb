// A marked rectangle and the block remembered for the whole run.
#pragma once

#include <cstdint>

#include "console/cell.h"
#include "model/block_bounds.h"

BlockBounds blockBounds(const BlockMark& mark);

// The block last marked, copied, moved, cleared or painted, and the cursor with it.
// Both start as a one-cell block at row 0, column 0 with the cursor there.
extern BlockMark& lastBlock;
extern CursorPos& lastBlockCursor;
