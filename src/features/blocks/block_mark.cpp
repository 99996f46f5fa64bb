/*
 * Holds the remembered block and orders a mark's two corners into bounds.
 */
#include "features/blocks/block_mark.h"

#include <algorithm>

BlockMark lastBlock;
CursorPos lastBlockCursor = 0;

BlockBounds blockBounds(const BlockMark& mark) {
    // Anchor (5, 9) and corner (2, 12) give rows 2 to 5, columns 9 to 12.
    return BlockBounds{
        std::min(mark.anchorRow, mark.cornerRow), std::min(mark.anchorCol, mark.cornerCol),
        std::max(mark.anchorRow, mark.cornerRow), std::max(mark.anchorCol, mark.cornerCol)};
}

void resetBlockMarks() {
    lastBlock = BlockMark{};
    lastBlockCursor = 0;
}
