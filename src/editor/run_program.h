// The whole program, runnable in-process: start-up, the editor loop and the end.
#pragma once

#include <string>
#include <vector>

#include "console/host.h"

// args are the command-line words after the program name. Resets every global, runs
// the editor until the user quits (0) or the host stops it (the host's code).
int runProgram(const std::vector<std::string>& args, Host& host);
