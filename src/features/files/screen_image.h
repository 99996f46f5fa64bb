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
// Writes the copy to fileName in the format its name says (screenSaveFormat): the screen
// image with the input-field colour, or an art file; 1 on success, 0 after a status-row
// message. A failed save leaves any old file as it was.
int saveScreenImage(const ScreenBytes& copy);
// True when name is the file last read and that file held more rows than the editor
// keeps: saving the screen over it would cut it short.
bool wouldCutShort(const char* name);
// The Cell that occurs most often among all the cells of the copy; a tie goes to the
// value met first in row-major order.
Cell mostFrequentCell();
