// The marked look and painting, applied along runs of cells on the display.
#pragma once

#include <cstdint>

#include "features/blocks/block_mark.h"

// The marked look: the attribute's two nibbles change places (its own inverse).
constexpr std::uint8_t markedAttribute(std::uint8_t attribute) {
    return static_cast<std::uint8_t>(attribute << 4 | attribute >> 4);
}

// Toggles the marked look of the cells first..last (first <= last) of a display row;
// the cursor is put back.
void invertRun(int row, int first, int last);
// Gives the cells first..last of a display row the attribute charColor; the characters
// stay and the cursor is put back.
void paintRun(int row, int first, int last);
// invertRun over every row of the block.
void invertBlock(const BlockBounds& block);
