// Memory variable names for the dBASE input program: at most 10 letters and digits,
// unique without case, and never a dBASE word or the four-letter-or-longer start of
// one (dBASE reads such a start as the word itself).
#pragma once

#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

std::vector<std::string> dbaseVariableNames(const std::vector<InputField>& fields);
