#include "features/codegen/basic_statements.h"

#include "features/codegen/basic_memory.h"
#include "features/codegen/basic_names.h"
#include "features/codegen/basic_run_lines.h"

namespace {

// PRINT USING shows n characters with "\" and n - 2 spaces and "\", but a single one
// only with "!".
std::string usingPattern(int length) {
    if (length == 1) return "!";
    return "\\" + std::string(static_cast<std::size_t>(length - 2), ' ') + "\\";
}

// PRINT USING without a closing ";" moves to the next row, which scrolls the whole
// screen up from BASIC's rows 24 and 25, and from its row 23 when the field ends in
// column 80 (the cursor has already moved on to row 24).
const char* lineEnd(const InputField& field) {
    const bool endsRow = field.col + field.length == screenCols;
    return field.row >= screenRows - 2 || (field.row == screenRows - 3 && endsRow) ? ";" : "";
}

// Where INPUT reads a field before the text goes to the field's variable: a name with a
// period, which no field's name can take.
constexpr const char* workVariable = "IN.$";

}  // namespace

std::string basicColorStatement(std::uint8_t attribute) {
    const int blink = (attribute & 0x80) != 0 ? 16 : 0;
    return "COLOR " + std::to_string((attribute & 0x0F) + blink) + "," +
           std::to_string((attribute >> 4) & 0x07);
}

std::vector<std::string> basicInputLines(const GeneratorInput& in, bool compact) {
    const std::string separator = basicSeparator(compact);
    std::vector<std::string> lines{
        "REM   Kelvastrum (input subroutine)",
        basicColorStatement(static_cast<std::uint8_t>(in.inputFieldColor))};
    const std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    const std::vector<std::string> names = basicVariableNames(fields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The cursor may stand past column 80 after the print subroutine, a field shown
        // up to there, or text typed up to there.
        lines.push_back(basicLocate(fields[i].row, fields[i].col, true, compact) +
                        "PRINT USING \"" + usingPattern(fields[i].length) + "\";" + names[i] + "$" +
                        lineEnd(fields[i]));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        lines.push_back(basicLocate(fields[i].row, fields[i].col, true, compact) + "INPUT; \"\"," +
                        workVariable + separator + "IF " + workVariable + "<>\"\" THEN " +
                        names[i] + "$=" + workVariable);
    }
    lines.push_back("RETURN");
    return lines;
}

std::vector<std::string> basicPrintLines(const GeneratorInput& in, bool compact) {
    std::vector<std::string> lines{"REM   Kelvastrum (print subroutine)"};
    // No colour is assumed at the start: the caller's may be anything.
    int color = -1;
    // Nor a cursor position: the caller may have printed up to column 80.
    BasicCursor cursor;
    bool poked = false;
    for (const DisplayRun& run : scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank)) {
        if (run.attribute != color) {
            lines.push_back(basicColorStatement(run.attribute));
            color = run.attribute;
        }
        if (appendRunLines(run, lines, cursor, compact)) poked = true;
    }
    if (compact && poked) {
        // The segment of the colour text memory, once for all the POKEs.
        lines.insert(lines.begin() + 1, "DEF SEG=&HB800");
        lines.push_back("DEF SEG");
    }
    lines.push_back("RETURN");
    return lines;
}

BasicSubroutines basicSubroutines(const GeneratorInput& in) {
    BasicSubroutines subroutines;
    std::size_t variables = 0;
    if (in.inputFieldColor != 0) {
        subroutines.input = basicInputLines(in, false);
        const std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
        variables = basicVariableBytes(fields, basicVariableNames(fields));
    }
    subroutines.print = basicPrintLines(in, false);
    const std::size_t needed =
        basicProgramBytes(subroutines.input) + basicProgramBytes(subroutines.print) + variables;
    if (needed > basicFreeBytes - basicMemoryMargin) {
        if (in.inputFieldColor != 0) subroutines.input = packBasicLines(basicInputLines(in, true));
        subroutines.print = packBasicLines(basicPrintLines(in, true));
        subroutines.compact = true;
    }
    return subroutines;
}
