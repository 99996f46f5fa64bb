// The screen as a PNG picture of a VGA text screen: 720 x 400 pixels, 80 x 25 cells of
// 9 x 16 in the IBM VGA font, drawn by libansilove from the screen's 4000 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"
#include "features/files/picture_helper.h"

// Fills png with the file's bytes; false, with the reason in error (and its kind in
// failure, when given), when it could not draw the picture. Blinking cells are shown in
// their visible phase.
bool pngFromScreen(const std::array<std::uint8_t, screenBytes>& screen, std::string& png,
                   std::string& error, PictureFailure* failure = nullptr);
