// The BASIC generator: an input subroutine for the input fields and a print subroutine
// that redraws the screen, numbered from the line numbers in the generator's input,
// lines ended by CR LF.
#pragma once

#include <cstdio>

#include "features/codegen/generator_input.h"

// The highest line number BASIC accepts.
constexpr int basicLineNumberMax = 65529;

// Writes the input subroutine from inputLine on. False when a write failed.
bool writeBasicInput(std::FILE* out, const GeneratorInput& in);
// Writes the print subroutine from printLine on, or from the number after the input
// subroutine when that is higher (from inputLine when there is no input colour). False
// when a write failed.
bool writeBasicPrint(std::FILE* out, const GeneratorInput& in);
// True when the subroutines that the input calls for end at or below the highest line
// number, so that the writers above produce a program BASIC can load.
bool basicLineNumbersFit(const GeneratorInput& in);
