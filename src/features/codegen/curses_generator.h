// The curses generator: C99 for a terminal with ncurses (its wide-character calls)
// that draws the screen with every glyph and colour and reads its input fields. The
// file builds as it is with `cc FORM.c -lncursesw`.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The file's heading and the shared routines, the field variables and their table, the
// routine that shows a field, and the input routine, which lets the user fill in the
// fields. False when a write to `out` failed.
bool writeCursesInput(std::FILE* out, const GeneratorInput& in);
// The print routine and a main() that checks the terminal's size, draws the screen,
// runs the input routine, ends curses and prints each field's name and value (exit
// status 1 after Esc); without an input part it waits for a key. The heading and the
// shared routines too when no input part came before.
// False when a write to `out` failed.
bool writeCursesPrint(std::FILE* out, const GeneratorInput& in);
