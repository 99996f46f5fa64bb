// The words of the command line as the program counts them.
#pragma once

#include <string>
#include <vector>

// The words given, up to the first carriage return or line feed (the line ends there;
// the rest is not part of it), without empty words.
std::vector<std::string> commandWords(const std::vector<std::string>& args);
