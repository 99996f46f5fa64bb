// The dBASE generator: an input program and an output program for dBASE II, III or
// III+ (in.dbaseDialect '2', '3' or '4'), each run with DO.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The input program (in.fileName is its name): makes each field variable blank when
// needed, shows the fields in the field colour and reads them. False when a write failed.
bool writeDbaseInput(std::FILE* out, const GeneratorInput& in);
// The output program (in.fileName is its name): clears the screen and draws every
// character outside the input fields. False when a write failed.
bool writeDbasePrint(std::FILE* out, const GeneratorInput& in);
