// Names in the generated Pascal: the program and its two procedures named after the
// file, one typed constant per input field; unique without case and clear of reserved
// words and of the Crt and System names the program uses.
#pragma once

#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

struct PascalNames {
    std::string program;
    std::string input;                // shows and reads every field
    std::string print;                // draws the screen
    std::string typed;                // the input procedure's work string
    std::string counter;              // the main program's loop variable
    std::vector<std::string> fields;  // one per field, in scan order
};

// `counter` is taken only when the program needs it (withCounter), so that no field
// gives up its name for it otherwise.
PascalNames makePascalNames(const std::string& fileName, const std::vector<InputField>& fields,
                            bool withCounter);
