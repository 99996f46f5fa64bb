/*
 * Plans the numbering of both subroutines before any line is written: basicProgram settles the
 * start lines and whether the numbers fit, and the writers then put a number before each stored
 * line. The writers do not look at fits, so the caller has to. The overloads taking a
 * GeneratorInput plan afresh on each call, so both need the same input for their numbers to agree.
 */
#include "features/codegen/basic_generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/codegen/target_output.h"

namespace {

// Writes the lines numbered from first on, step apart.
bool writeNumbered(std::FILE* out, const std::vector<std::string>& lines, int first, int step) {
    SourceWriter w(out);
    int number = first;
    for (const std::string& line : lines) {
        w.line(std::to_string(number) + " " + line);
        number += step;
    }
    return w.ok();
}

// Three lines from 100 in steps of 10 end at 120; an empty list gives start - step.
int lastLine(int start, const std::vector<std::string>& lines, int step) {
    return start + (static_cast<int>(lines.size()) - 1) * step;
}

}  // namespace

BasicProgram basicProgram(const GeneratorInput& in) {
    BasicProgram program;
    program.subroutines = basicSubroutines(in);
    const BasicSubroutines& s = program.subroutines;
    program.lineStep = in.lineStep;
    program.inputStart = in.inputLine;
    // First number free after the input lines: five from 100 by 10 give 150, so a printLine of 120
    // becomes 150.
    const int afterInput = in.inputLine + static_cast<int>(s.input.size()) * in.lineStep;
    program.printStart = std::max(in.printLine, afterInput);
    program.fits =
        (s.input.empty() || lastLine(in.inputLine, s.input, in.lineStep) <= basicLineNumberMax) &&
        lastLine(program.printStart, s.print, in.lineStep) <= basicLineNumberMax;
    return program;
}

bool writeBasicInput(std::FILE* out, const BasicProgram& program) {
    return writeNumbered(out, program.subroutines.input, program.inputStart, program.lineStep);
}

bool writeBasicPrint(std::FILE* out, const BasicProgram& program) {
    return writeNumbered(out, program.subroutines.print, program.printStart, program.lineStep);
}

bool writeBasicInput(std::FILE* out, const GeneratorInput& in) {
    return writeBasicInput(out, basicProgram(in));
}

bool writeBasicPrint(std::FILE* out, const GeneratorInput& in) {
    return writeBasicPrint(out, basicProgram(in));
}
