/*
 * Holds the sixteen colours as RGB values and finds the one closest to a given colour by comparing
 * it with each entry in turn. An entry's index is its colour number, so the search can return its
 * loop counter.
 */
#include "features/files/pc_colors.h"

const std::array<VgaColor, 16> vgaColors = {{{0x00, 0x00, 0x00},
                                             {0x00, 0x00, 0xAA},
                                             {0x00, 0xAA, 0x00},
                                             {0x00, 0xAA, 0xAA},
                                             {0xAA, 0x00, 0x00},
                                             {0xAA, 0x00, 0xAA},
                                             {0xAA, 0x55, 0x00},
                                             {0xAA, 0xAA, 0xAA},
                                             {0x55, 0x55, 0x55},
                                             {0x55, 0x55, 0xFF},
                                             {0x55, 0xFF, 0x55},
                                             {0x55, 0xFF, 0xFF},
                                             {0xFF, 0x55, 0x55},
                                             {0xFF, 0x55, 0xFF},
                                             {0xFF, 0xFF, 0x55},
                                             {0xFF, 0xFF, 0xFF}}};

// choices may be at most 16, the size of the table; with 0 or less the loop does not run and the
// result is 0.
int nearestPcColor(int red, int green, int blue, int choices) {
    int best = 0;
    long bestDistance = -1;
    for (int color = 0; color < choices; ++color) {
        const long dr = red - vgaColors[color].red;
        const long dg = green - vgaColors[color].green;
        const long db = blue - vgaColors[color].blue;
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower number on a tie: (85, 0, 0) is 7225 from both
        // black and red, and 0 stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = color;
            bestDistance = distance;
        }
    }
    return best;
}
