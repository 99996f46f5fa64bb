// The sixteen PC text colours as VGA shows them: for the terminal's pens, the web page's
// rules, and the readers that turn other colours (256-colour and 24-bit escapes, an
// XBin's palette) into the nearest of them.
#pragma once

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// PC colour order: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, then the bright forms.
inline constexpr std::array<Rgb, 16> vgaColors = {{{0x00, 0x00, 0x00},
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

// The eight dark colours swap between ANSI order (1 red, 4 blue) and PC order (1 blue,
// 4 red); the swap is its own inverse.
inline constexpr std::array<int, 8> ansiPcOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC colour (0 .. choices-1) nearest the colour, by the distance in RGB; a tie goes
// to the lower number.
int nearestPcColor(int red, int green, int blue, int choices = 16);
