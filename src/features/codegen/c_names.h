// Names in the generated C: routines named after the file, one global per input field,
// all unique within 8 characters (without case) and clear of C and PCIO names.
#pragma once

#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

struct CNames {
    std::string input;                // shows and reads every field
    std::string print;                // draws the screen
    std::string show;                 // shows one field
    std::string read;                 // reads one field
    std::vector<std::string> fields;  // one per field, in scan order
};

CNames makeCNames(const std::string& fileName, const std::vector<InputField>& fields);
