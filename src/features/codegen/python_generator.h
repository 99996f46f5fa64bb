// The Python generator: a program for Python 3's standard curses module that draws the
// screen with every glyph and colour and lets the user fill in its fields. Run as it is
// (`python3 FORM.py`) it prints name=value per field; imported, FORM.run(stdscr, preset)
// gives the values to the caller.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"

// The module's heading and shared routines, the field table and edit(). False when a
// write to `out` failed.
bool writePythonInput(std::FILE* out, const GeneratorInput& in);
// The screen's text, draw(), run() and main(); the heading and the shared routines too
// when no input part came before. False when a write to `out` failed.
bool writePythonPrint(std::FILE* out, const GeneratorInput& in);
// The fields' names, in scan order: the keys of the values run() returns.
std::vector<std::string> pythonFieldNames(const GeneratorInput& in);
