// A rectangle of the screen as a block covers it.
#pragma once

// Inclusive bounds: top <= bottom, left <= right.
struct BlockBounds {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};
