// The Turbo Pascal generator: one source for Turbo Pascal 4.0 and later (uses Crt) and
// for 3.0 once its one marked uses line is deleted.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The program heading, the field variables (typed constants, so they start empty) and
// the input procedure. False when a write to `out` failed.
bool writePascalInput(std::FILE* out, const GeneratorInput& in);
// The print procedure and the main program, which clears the screen in the blank
// colour, draws it and then reads the fields (or, with no input part, waits for a
// key); the heading too when no input part came before. False when a write failed.
bool writePascalPrint(std::FILE* out, const GeneratorInput& in);
