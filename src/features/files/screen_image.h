// Screen image files: the 4000 bytes of the screen, row-major, character then attribute,
// followed by one byte of input-field colour when one is set. No header.
#pragma once

#include <array>
#include <cstdint>

#include "console/cell.h"

// Reads fileName into the copy and the display, sets the blank Cell to the most frequent
// Cell and takes the input-field colour from byte 4000 when the file has one; 1 on
// success, 0 (after a status-row message, none for an empty name) with nothing changed.
// A name that does not exist as typed reads the one file that matches it letter case
// aside, if exactly one does.
int readScreenImage();
// Writes the copy and the input-field colour to fileName; 1 on success, 0 after a
// status-row message. A failed save leaves any old file as it was.
int saveScreenImage(const ScreenBytes& copy);
// The Cell that occurs most often in the copy among the first 100 distinct values met in
// row-major order; a tie goes to the value met first.
Cell mostFrequentCell();
