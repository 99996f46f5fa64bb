// The BASIC generator: an input subroutine for the input fields and a print subroutine
// that redraws the screen, numbered from the line numbers in the generator's input,
// lines ended by CR LF.
#pragma once

#include <cstdio>

#include "features/codegen/basic_statements.h"
#include "features/codegen/generator_input.h"

// The highest line number BASIC accepts.
constexpr int basicLineNumberMax = 65529;

// The two subroutines of a screen with the lines they start at: the input subroutine
// at inputLine, the print subroutine at printLine or, when that is lower, at the first
// number after the input subroutine (at inputLine when there is no input colour).
struct BasicProgram {
    BasicSubroutines subroutines;
    int inputStart = 0;
    int printStart = 0;
    int lineStep = 10;
    // True when the last line is numbered at or below the highest line number, so that
    // BASIC can load the program.
    bool fits = true;
};
BasicProgram basicProgram(const GeneratorInput& in);

// Write the two subroutines of the program; false when a write failed.
bool writeBasicInput(std::FILE* out, const BasicProgram& program);
bool writeBasicPrint(std::FILE* out, const BasicProgram& program);
// The same for a screen on its own.
bool writeBasicInput(std::FILE* out, const GeneratorInput& in);
bool writeBasicPrint(std::FILE* out, const GeneratorInput& in);
