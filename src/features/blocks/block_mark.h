// A marked rectangle and the block remembered for the whole run.
#pragma once

#include <cstdint>

#include "console/cell.h"
#include "model/block_bounds.h"

// Two corners: the anchor, where marking began, and the corner that follows the cursor.
// Either may lie on any side of the other; both belong to the block.
struct BlockMark {
    std::int16_t anchorRow = 0;
    std::int16_t anchorCol = 0;
    std::int16_t cornerRow = 0;
    std::int16_t cornerCol = 0;
};

BlockBounds blockBounds(const BlockMark& mark);

// The block last marked, copied, moved, cleared or painted, and the cursor with it.
// Both start as a one-cell block at row 0, column 0 with the cursor there.
extern BlockMark lastBlock;
extern CursorPos lastBlockCursor;

// Forgets the remembered block (start of a run).
void resetBlockMarks();
