/*
 * Recolours cells already on the display by passing different attribute rules to one loop that
 * reads each cell back and rewrites it with its own character.
 */
#include "features/blocks/block_runs.h"

#include "console/console.h"
#include "model/editor_state.h"

namespace {

// Rewrites each cell of the run with its character and a new attribute.
template <typename NewAttribute>
void rewriteRun(int row, int first, int last, NewAttribute newAttribute) {
    CursorPos pos = getCursor();
    for (int col = first; col <= last; ++col) {
        setCursor(row, col);
        Cell cell = readCell();
        writeCharAttr(cellChar(cell), newAttribute(cellAttr(cell)));
    }
    setCursorPos(pos);
}

}  // namespace

void invertRun(int row, int first, int last) {
    // Swapping nibbles turns 0x1E into 0xE1, and a second call over the same cells restores 0x1E.
    rewriteRun(row, first, last, markedAttribute);
}

void paintRun(int row, int first, int last) {
    rewriteRun(row, first, last, [](std::uint8_t) { return editorState.charColor; });
}

void invertBlock(const BlockBounds& block) {
    for (int row = block.top; row <= block.bottom; ++row) invertRun(row, block.left, block.right);
}
