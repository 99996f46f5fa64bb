// The names of the files that source generation writes.
#pragma once

#include <string>

// A dBASE file name made from the generated name: the character before the first "."
// becomes letter ("i" for the input file, "o" for the output file), so SCREEN.PRG gives
// SCREEi.PRG. Without a "." the last character is replaced; with the "." first, letter
// goes in front of it.
std::string dbaseFileName(const std::string& name, char letter);
