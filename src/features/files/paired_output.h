// Two files saved as one: both are replaced, or neither is. For programs that only work
// as a pair, where one new file beside one old file is a broken program.
#pragma once

#include "features/files/safe_output.h"

// Which of the two files could not be put in place, with the system's errno for it (0
// when it gave none). Both may fail to be written; only one can fail to be put in place.
struct PairOutcome {
    bool firstFailed = false;
    bool secondFailed = false;
    int firstError = 0;
    int secondError = 0;
    bool ok() const { return !firstFailed && !secondFailed; }
};

// Commits first and then second; when second cannot be put in place, first gets back
// what it held (or goes again, if it is new). On any failure both targets are as they
// were before.
PairOutcome commitBoth(SafeOutput& first, SafeOutput& second);
