// The two scans of the work screen copy that every generator shares: the input fields
// (runs of cells in the input-field colour) and the display runs (what the print part
// redraws).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.h"

struct InputField {
    int row = 0;
    int col = 0;
    int length = 0;    // 1..80 cells
    std::string name;  // the letters among its characters, or "variable"
};

struct DisplayRun {
    int row = 0;
    int col = 0;
    std::uint8_t attribute = 0;
    std::vector<std::uint8_t> text;  // character codes, 1..80
};

// Fields row by row, left to right; none when inputFieldColor is 0.
std::vector<InputField> scanInputFields(const ScreenBytes& screen, std::uint16_t inputFieldColor);
// Runs of one attribute, never starting with a blank cell, ended by an attribute change
// or by 10 blank cells in a row; trailing blanks trimmed; input-field cells skipped.
std::vector<DisplayRun> scanDisplayRuns(const ScreenBytes& screen, std::uint16_t inputFieldColor,
                                        Cell blank);
