// The lines of the two BASIC subroutines, each without its line number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"

// "COLOR f,b" for the attribute; a blinking attribute gets the foreground plus 16.
std::string basicColorStatement(std::uint8_t attribute);
// Heading, the fields' colour, each field shown with PRINT USING, each field read with
// INPUT into a work variable that is copied to the field's variable only when something
// was typed (so Enter keeps the value shown), RETURN.
std::vector<std::string> basicInputLines(const GeneratorInput& in, bool compact);
// Heading, every display run (a COLOR line where the colour changes), RETURN; in the
// compact form without the LOCATEs that the cursor makes needless.
std::vector<std::string> basicPrintLines(const GeneratorInput& in, bool compact);

// The two subroutines as the generator writes them: the input subroutine (none without
// an input-field colour) and the print subroutine. When the full form would leave less
// than the margin of BASIC's memory free, both take the compact form: needless LOCATEs
// left out, bare ":" between statements, and the lines packed (packBasicLines).
struct BasicSubroutines {
    std::vector<std::string> input;
    std::vector<std::string> print;
    bool compact = false;
};
BasicSubroutines basicSubroutines(const GeneratorInput& in);
