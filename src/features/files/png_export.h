// A document as a PNG picture of a VGA text screen, drawn by libansilove from its cells:
// 80 cells a row, as many rows as the document has, in the cell width (9 or 8 pixels),
// font and colours its look asks for (a screen: 720 x 400 pixels, cells of 9 x 16 in the
// IBM VGA font).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"
#include "features/files/picture_helper.h"
#include "model/document.h"

// Fills png with the file's bytes; false, with the reason in error (and its kind in
// failure, when given), when it could not draw the picture. Blinking cells are shown in
// their visible phase; with iCE colours bit 7 is a bright background.
bool pngFromDocument(const Document& document, std::string& png, std::string& error,
                     PictureFailure* failure = nullptr);
// A screen's 25 rows, as a document of its own.
bool pngFromScreen(const ScreenBytes& screen, std::string& png, std::string& error);
