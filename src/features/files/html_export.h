// A document as one self-contained HTML page in UTF-8: a <pre> of its rows in the exact
// VGA colours, the code page 437 glyphs as their Unicode characters, blinking cells
// blinking by a CSS animation, or, with iCE colours, on bright backgrounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"
#include "model/document.h"

// title is shown as the page's title (code page 437 bytes).
std::string htmlFromDocument(const Document& document, const std::string& title);
// A screen's 25 rows, as a document of its own.
std::string htmlFromScreen(const ScreenBytes& screen, const std::string& title);
