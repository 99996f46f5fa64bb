// The BASIC generator: an input subroutine for the input fields and a print subroutine
// that redraws the screen, numbered from the generator settings, lines ended by CR LF.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The highest line number BASIC accepts.
constexpr int basicLineNumberMax = 65529;

// Writes the input subroutine from inputLine on; inputLine ends as the number after its
// last line. False when a write failed.
bool writeBasicInput(std::FILE* out, const GeneratorInput& in);
// Writes the print subroutine from printLine on (never below inputLine); printLine ends
// as the number of its last line. False when a write failed.
bool writeBasicPrint(std::FILE* out, const GeneratorInput& in);
// True when the subroutines that the settings call for end at or below the highest line
// number, so that the writers above produce a program BASIC can load.
bool basicLineNumbersFit(const GeneratorInput& in);
