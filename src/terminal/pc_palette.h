// The PC's text colours on a terminal: what pen shows an attribute byte, given what the
// terminal can do.
#pragma once

#include <cstdint>

#include "console/pc_colors.h"

enum class ColorMode {
    monochrome,  // no colours: bright is bold, a background is reverse video
    eight,       // 8 colours: bright foregrounds are shown bold
    sixteen,     // the terminal's own 16 colours
    palette256,  // the 256-colour palette entries nearest the VGA colours
    direct,      // the exact VGA colours
};

// colors is the terminal's colour count (below 8 for none); directColor when the user
// says the terminal takes 24-bit colour (COLORTERM=truecolor or 24bit).
ColorMode colorModeFor(int colors, bool directColor);

// A terminal pen. fg and bg are terminal colour indices (-1 for the default); with
// direct colour fgRgb and bgRgb hold the exact colours (and fg, bg the fallback).
struct TermPen {
    int fg = -1;
    int bg = -1;
    bool direct = false;
    Rgb fgRgb, bgRgb;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    bool operator==(const TermPen&) const = default;
};

// Bits 0-3 foreground, 4-6 background, 7 blink, in PC colour order (1 blue, 4 red);
// with iCE colours bits 4-7 are the background, bit 7 its brightness (a terminal of 8
// colours shows it dark).
TermPen penForAttribute(std::uint8_t attribute, ColorMode mode, bool iceColors = false);

// The VGA colour of a PC colour number 0-15.
Rgb vgaColor(int pcColor);
