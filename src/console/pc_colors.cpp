/*
 * Compares squared distances, which rank colours just as true distances do, so no root is needed.
 */
#include "console/pc_colors.h"

// choices must not exceed 16, the size of vgaColors.
int nearestPcColor(int red, int green, int blue, int choices) {
    int best = 0;
    long bestDistance = -1;
    for (int color = 0; color < choices; ++color) {
        const long dr = red - vgaColors[color].r;
        const long dg = green - vgaColors[color].g;
        const long db = blue - vgaColors[color].b;
        const long distance = dr * dr + dg * dg + db * db;
        // A negative bestDistance means nothing has been compared yet.
        if (bestDistance < 0 || distance < bestDistance) {
            best = color;
            bestDistance = distance;
        }
    }
    return best;
}
