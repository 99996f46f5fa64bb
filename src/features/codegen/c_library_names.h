// The names the C library declares, for generated C that must not take one of them.
#pragma once

#include <string_view>

// True when name, compared without case, is a function, type, object or macro of the
// C library (or a GCC built-in of one).
bool isCLibraryName(std::string_view name);
