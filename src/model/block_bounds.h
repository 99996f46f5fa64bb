// A rectangle of the screen as a block covers it, and a block as marking makes it.
#pragma once

#include <cstdint>

// Inclusive bounds: top <= bottom, left <= right.
struct BlockBounds {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Two corners: the anchor, where marking began, and the corner that follows the cursor.
// Either may lie on any side of the other; both belong to the block.
struct BlockMark {
    std::int16_t anchorRow = 0;
    std::int16_t anchorCol = 0;
    std::int16_t cornerRow = 0;
    std::int16_t cornerCol = 0;
};
