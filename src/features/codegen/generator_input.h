// What every target language's generator is given.
#pragma once

#include <cstdint>
#include <string>

#include "console/cell.h"
#include "features/codegen/screen_scans.h"

struct GeneratorInput {
    const ScreenBytes* screen = nullptr;  // the work screen copy
    std::uint16_t inputFieldColor = 0;    // 0: no input part
    Cell blank = 0x0720;                  // the blank Cell
    int dbaseDialect = 0;                 // the dialect key, '2', '3' or '4', for dBASE
    std::string fileName;                 // the name of the file being written
    // BASIC line numbers: where each subroutine starts, and the step between lines.
    int inputLine = 8000;
    int printLine = 9000;
    int lineStep = 10;
};
