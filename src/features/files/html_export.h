// The screen as one self-contained HTML page in UTF-8: a <pre> of the 25 rows in the
// exact VGA colours, the code page 437 glyphs as their Unicode characters, blinking
// cells blinking by a CSS animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"

// title is shown as the page's title (code page 437 bytes).
std::string htmlFromScreen(const std::array<std::uint8_t, screenBytes>& screen,
                           const std::string& title);
