#include "features/codegen/basic_generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/codegen/basic_statements.h"
#include "features/codegen/generator_settings.h"

namespace {

// Writes the lines numbered from first on; first ends as the number after the last line.
bool writeNumbered(std::FILE* out, const std::vector<std::string>& lines, int& first) {
    bool good = true;
    for (const std::string& line : lines) {
        if (std::fprintf(out, "%d %s\r\n", first, line.c_str()) < 0) good = false;
        first += generatorSettings.lineStep;
    }
    return good;
}

}  // namespace

bool writeBasicInput(std::FILE* out, const GeneratorInput& in) {
    return writeNumbered(out, basicInputLines(in), generatorSettings.inputLine);
}

bool writeBasicPrint(std::FILE* out, const GeneratorInput& in) {
    GeneratorSettings& settings = generatorSettings;
    settings.printLine = std::max(settings.printLine, settings.inputLine);
    const bool good = writeNumbered(out, basicPrintLines(in), settings.printLine);
    // The counter stays on the RETURN line.
    settings.printLine -= settings.lineStep;
    return good;
}

bool basicLineNumbersFit(const GeneratorInput& in) {
    const int step = generatorSettings.lineStep;
    int next = generatorSettings.inputLine;
    if (in.inputFieldColor != 0) {
        next += static_cast<int>(basicInputLines(in).size()) * step;
        if (next - step > basicLineNumberMax) return false;
    }
    const int printStart = std::max(generatorSettings.printLine, next);
    const int last = printStart + (static_cast<int>(basicPrintLines(in).size()) - 1) * step;
    return last <= basicLineNumberMax;
}
