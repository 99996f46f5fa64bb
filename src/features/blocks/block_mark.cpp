/*
 * Ties the remembered block's names to the running program's state and puts a mark's corners in
 * order.
 */
#include "features/blocks/block_mark.h"

#include <algorithm>

#include "model/running_program.h"

BlockMark& lastBlock = runningProgram.lastBlock;
CursorPos& lastBlockCursor = runningProgram.lastBlockCursor;

BlockBounds blockBounds(const BlockMark& mark) {
    // Anchor (5,9) with corner (2,4) gives rows 2-5, columns 4-9.
    return BlockBounds{
        std::min(mark.anchorRow, mark.cornerRow), std::min(mark.anchorCol, mark.cornerCol),
        std::max(mark.anchorRow, mark.cornerRow), std::max(mark.anchorCol, mark.cornerCol)};
}
