// The lines of the two BASIC subroutines, each without its line number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"

// "COLOR f,b" for the attribute; a blinking attribute gets the foreground plus 16.
std::string basicColorStatement(std::uint8_t attribute);
// Heading, the fields' colour, each field shown with PRINT USING, each field read with
// INPUT, RETURN.
std::vector<std::string> basicInputLines(const GeneratorInput& in);
// Heading, every display run (a COLOR line where the colour changes), RETURN.
std::vector<std::string> basicPrintLines(const GeneratorInput& in);
