// A frame that holds a band of the rows the terminal shows moved up or down by a few
// rows (a tall document's view scrolled by a row): the terminal scrolls the band, and
// only the rows that come in and whatever else changed are painted.
#pragma once

#include <cstdint>
#include <optional>

#include "terminal/paint_plan.h"

struct RowShift {
    int top;     // the band's first row
    int bottom;  // and its last
    int count;   // rows moved
    bool up;     // up: the rows move up, new ones come in at the bottom
};

// The band and shift that leaves the most rows with something on them to paint no
// more, when that is worth a scroll.
std::optional<RowShift> findRowShift(const FramePair& frames);

// What the terminal shows after the scroll: the band moved, the rows that came in in
// the look incoming (as the terminal erases them).
void applyRowShift(FramePair& frames, const RowShift& shift, std::uint32_t incoming);
