#include "codegen/basic_statements.h"

#include "codegen/basic_names.h"
#include "codegen/basic_run_lines.h"

namespace {

// PRINT USING shows n characters with "\" and n - 2 spaces and "\", but a single one
// only with "!".
std::string usingPattern(int length) {
    if (length == 1) return "!";
    return "\\" + std::string(static_cast<std::size_t>(length - 2), ' ') + "\\";
}

// PRINT USING without a closing ";" moves to the next row, which on the last row scrolls
// the whole screen up.
const char* lineEnd(int row) {
    return row == screenRows - 1 ? ";" : "";
}

}  // namespace

std::string basicColorStatement(std::uint8_t attribute) {
    const int blink = (attribute & 0x80) != 0 ? 16 : 0;
    return "COLOR " + std::to_string((attribute & 0x0F) + blink) + "," +
           std::to_string((attribute >> 4) & 0x07);
}

std::vector<std::string> basicInputLines(const GeneratorInput& in) {
    std::vector<std::string> lines{
        "REM   Kelvastrum (input subroutine)",
        basicColorStatement(static_cast<std::uint8_t>(in.inputFieldColor))};
    const std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    const std::vector<std::string> names = basicVariableNames(fields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        lines.push_back(basicLocate(fields[i].row, fields[i].col) + "PRINT USING \"" +
                        usingPattern(fields[i].length) + "\";" + names[i] + "$" +
                        lineEnd(fields[i].row));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        lines.push_back(basicLocate(fields[i].row, fields[i].col) + "INPUT; \"\"," + names[i] +
                        "$");
    }
    lines.push_back("RETURN");
    return lines;
}

std::vector<std::string> basicPrintLines(const GeneratorInput& in) {
    std::vector<std::string> lines{"REM   Kelvastrum (print subroutine)"};
    // No colour is assumed at the start: the caller's may be anything.
    int color = -1;
    for (const DisplayRun& run : scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank)) {
        if (run.attribute != color) {
            lines.push_back(basicColorStatement(run.attribute));
            color = run.attribute;
        }
        appendRunLines(run, lines);
    }
    lines.push_back("RETURN");
    return lines;
}
