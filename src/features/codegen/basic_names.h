// Variable names for the BASIC input subroutine: one string variable per input field,
// named after the field's letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/codegen/screen_scans.h"

// BASIC keeps the first 40 characters of a name.
constexpr std::size_t basicNameMax = 40;

// True when BASIC reads the name (letters, any case, with or without a trailing "$") as
// a keyword rather than a variable.
bool isBasicKeyword(std::string_view name);

// One name per field, in field order, without the "$". Each is the field's name when
// BASIC accepts it as a variable of its own; otherwise the closest name that works:
// a keyword gets a number appended (Name -> Name1), a name BASIC would read as a
// function call (FN..., USR...) gets a 1 after its first letter (FName -> F1Name), a
// name is cut to 40 characters, and a name that BASIC would take for an earlier field's
// (it ignores case) gets the smallest number that makes it new (City, City1, City2).
std::vector<std::string> basicVariableNames(const std::vector<InputField>& fields);
