#include "features/codegen/basic_generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/codegen/basic_statements.h"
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

// The print subroutine never starts inside the input subroutine: at the first number
// after it, or at the input start when there is none.
int printStart(const GeneratorInput& in, const BasicSubroutines& subroutines) {
    const int afterInput = in.inputLine + static_cast<int>(subroutines.input.size()) * in.lineStep;
    return std::max(in.printLine, afterInput);
}

}  // namespace

bool writeBasicInput(std::FILE* out, const GeneratorInput& in) {
    return writeNumbered(out, basicSubroutines(in).input, in.inputLine, in.lineStep);
}

bool writeBasicPrint(std::FILE* out, const GeneratorInput& in) {
    const BasicSubroutines subroutines = basicSubroutines(in);
    return writeNumbered(out, subroutines.print, printStart(in, subroutines), in.lineStep);
}

bool basicLineNumbersFit(const GeneratorInput& in) {
    const BasicSubroutines subroutines = basicSubroutines(in);
    if (!subroutines.input.empty() &&
        in.inputLine + (static_cast<int>(subroutines.input.size()) - 1) * in.lineStep >
            basicLineNumberMax)
        return false;
    const int last = printStart(in, subroutines) +
                     (static_cast<int>(subroutines.print.size()) - 1) * in.lineStep;
    return last <= basicLineNumberMax;
}
