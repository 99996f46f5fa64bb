// The C generator: K&R C for DeSmet C that draws the screen and reads its input fields
// through the PC screen library PCIO only.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The file's heading, the field variables and the input routine with its two helpers
// (show a field, read a field). False when a write to `out` failed.
bool writeCInput(std::FILE* out, const GeneratorInput& in);
// The print routine and a main() that clears the screen in the blank colour, draws it
// and then reads the fields (or, with no input part, waits for a key); the heading too
// when no input part came before. False when a write to `out` failed.
bool writeCPrint(std::FILE* out, const GeneratorInput& in);
