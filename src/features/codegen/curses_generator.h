// The curses generator: C99 for a terminal with ncurses (its wide-character calls)
// that draws the screen with every glyph and colour and reads its input fields. The
// file builds as it is with `cc FORM.c -lncursesw`.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The file's heading and the shared routines, the field variables, the routines that
// show and read a field, and the input routine. False when a write to `out` failed.
bool writeCursesInput(std::FILE* out, const GeneratorInput& in);
// The print routine and a main() that checks the terminal's size, draws the screen,
// reads the fields, waits for one more key, ends curses and prints each field's name
// and value; the heading and the shared routines too when no input part came before.
// False when a write to `out` failed.
bool writeCursesPrint(std::FILE* out, const GeneratorInput& in);
