// The names a generated curses program must not take for its own routines and
// variables.
#pragma once

#include <string_view>

// True for a C keyword (C99 and later) and for every name without an underscore that
// <curses.h>, <locale.h> and <stdio.h> declare or define with the wide-character calls
// on (functions, macros, types, globals), and every name of the C library and GCC's
// built-ins, letter case aside.
bool isCursesReserved(std::string_view name);
