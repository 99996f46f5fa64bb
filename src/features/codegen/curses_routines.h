// The routines every generated curses program carries, written with the program's own
// names: the tables of the glyphs and colours the screen shows, the set-up of the
// terminal and its colour pairs, and the drawing of cells and of input fields.
#pragma once

#include <cstdint>

#include "features/codegen/curses_names.h"
#include "features/codegen/curses_screen_data.h"
#include "features/codegen/target_output.h"

// The glyph and attribute tables, the start routine and the cell and text drawing.
void writeCursesCommon(SourceWriter& w, const CursesScreen& screen, const CursesNames& names);
// The routine that shows one field in the input-field colour and the input routine,
// which lets the user fill in the fields of the program's field table.
void writeCursesFieldRoutines(SourceWriter& w, const CursesNames& names,
                              std::uint8_t inputFieldColor);
