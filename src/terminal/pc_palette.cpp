#include "terminal/pc_palette.h"

#include <array>

namespace {

// The entries of the xterm 256-colour palette nearest each VGA colour, taken from the
// colour cube and the grey ramp only: entries 0-15 follow the user's theme, in which
// brown is often yellow.
constexpr std::array<int, 16> nearest256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                            240, 63, 83, 87, 203, 207, 227, 231};

int ansiSixteen(int pcColor) {
    return ansiPcOrder[pcColor & 7] + (pcColor & 8);
}

}  // namespace

ColorMode colorModeFor(int colors, bool directColor) {
    if (colors < 8) return ColorMode::monochrome;
    if (colors < 16) return ColorMode::eight;
    if (colors < 256) return ColorMode::sixteen;
    return directColor ? ColorMode::direct : ColorMode::palette256;
}

Rgb vgaColor(int pcColor) {
    return vgaColors[pcColor & 15];
}

TermPen penForAttribute(std::uint8_t attribute, ColorMode mode, bool iceColors) {
    const int fg = attribute & 0x0F;
    const int bg = attribute >> 4 & (iceColors ? 0x0F : 0x07);
    TermPen pen;
    pen.blink = !iceColors && (attribute & 0x80) != 0;
    switch (mode) {
        case ColorMode::monochrome:
            // As on a monochrome adapter: 0x70 is reverse, 0x01 underlined, bit 3 bright.
            pen.bold = (fg & 8) != 0;
            pen.reverse = (bg & 7) != 0;
            pen.underline = bg == 0 && (fg & 7) == 1;
            break;
        case ColorMode::eight:
            pen.fg = ansiPcOrder[fg & 7];
            pen.bg = ansiPcOrder[bg & 7];
            pen.bold = (fg & 8) != 0;
            break;
        case ColorMode::sixteen:
            pen.fg = ansiSixteen(fg);
            pen.bg = ansiSixteen(bg);
            break;
        case ColorMode::direct:
            pen.direct = true;
            pen.fgRgb = vgaColors[fg];
            pen.bgRgb = vgaColors[bg];
            [[fallthrough]];
        case ColorMode::palette256:
            pen.fg = nearest256[fg];
            pen.bg = nearest256[bg];
            break;
    }
    return pen;
}
