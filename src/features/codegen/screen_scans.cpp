/*
 * Turns the screen bytes into input fields and display runs. Both scans go through the rows from
 * the top, and an inner loop moves the column past each stretch it collects, so no cell is taken
 * twice and nothing spans two rows.
 */
#include "features/codegen/screen_scans.h"

namespace {

Cell cellOf(const ScreenBytes& screen, int row, int col) {
    const std::size_t offset = cellOffset(row, col);
    return makeCell(screen[offset], screen[offset + 1]);
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::vector<InputField> scanInputFields(const ScreenBytes& screen, std::uint16_t inputFieldColor) {
    std::vector<InputField> fields;
    if (inputFieldColor == 0) return fields;
    for (int row = 0; row < screenRows; ++row) {
        int col = 0;
        while (col < screenCols) {
            if (cellAttr(cellOf(screen, row, col)) != inputFieldColor) {
                ++col;
                continue;
            }
            InputField field;
            field.row = row;
            field.col = col;
            // Colour alone ends a field, so neighbouring fields with no other colour between them
            // become one.
            while (col < screenCols && cellAttr(cellOf(screen, row, col)) == inputFieldColor) {
                std::uint8_t c = cellChar(cellOf(screen, row, col));
                if (isLetter(c)) field.name += static_cast<char>(c);
                ++col;
            }
            field.length = col - field.col;
            if (field.name.empty()) field.name = "variable";
            fields.push_back(field);
        }
    }
    return fields;
}

std::vector<DisplayRun> scanDisplayRuns(const ScreenBytes& screen, std::uint16_t inputFieldColor,
                                        Cell blank) {
    std::vector<DisplayRun> runs;
    for (int row = 0; row < screenRows; ++row) {
        int col = 0;
        while (col < screenCols) {
            Cell first = cellOf(screen, row, col);
            // The first cell is therefore not blank, which keeps the text from being empty after
            // the trim below.
            if (first == blank || (inputFieldColor != 0 && cellAttr(first) == inputFieldColor)) {
                ++col;
                continue;
            }
            DisplayRun run;
            run.row = row;
            run.col = col;
            run.attribute = cellAttr(first);
            int blanks = 0;
            while (col < screenCols && blanks < 10) {
                Cell cell = cellOf(screen, row, col);
                if (cellAttr(cell) != run.attribute) break;
                run.text.push_back(cellChar(cell));
                // Shorter gaps stay in the text. AB at columns 0 and 1, ten blanks, then C gives
                // two runs, AB and a C at column 12.
                blanks = cell == blank ? blanks + 1 : 0;
                ++col;
            }
            run.text.resize(run.text.size() - static_cast<std::size_t>(blanks));
            runs.push_back(run);
        }
    }
    return runs;
}
