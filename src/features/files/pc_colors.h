// The sixteen PC text colours as VGA shows them, for the readers that turn other colours
// (256-colour and 24-bit escapes, an XBin's palette) into the nearest of them.
#pragma once

#include <array>
#include <cstdint>

struct VgaColor {
    int red, green, blue;
};

// PC colour order: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, then the bright forms.
extern const std::array<VgaColor, 16> vgaColors;

// The PC colour (0 .. choices-1) nearest the colour, by the distance in RGB; a tie goes
// to the lower number.
int nearestPcColor(int red, int green, int blue, int choices = 16);
