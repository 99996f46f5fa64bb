/*
 * Blanks a rectangle in the work screen copy first; clearRect then brings the display into line
 * from it.
 */
#include "features/blocks/block_clear.h"

#include <cstring>

#include "console/console.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

void blankRect(int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) setCopyCellAt(row, col, blankCell());
    }
}

void clearRect(int top, int left, int bottom, int right) {
    blankRect(top, left, bottom, right);
    for (int row = top; row <= bottom; ++row) {
        // Copied row by row, since the rectangle's rows are not adjacent in memory; columns 10 to
        // 12 make 6 bytes.
        const std::size_t offset = cellOffset(row, left);
        std::memcpy(displayMemoryBytes() + offset, workScreenCopy.data() + offset,
                    static_cast<std::size_t>(right - left + 1) * 2);
    }
}
