// The whole program, runnable in-process: start-up, the editor loop and the end.
#pragma once

#include <string>
#include <vector>

#include "console/host.h"

// runProgram's result when the program failed inside (an exception escaped); the work
// was rescued as after a stop.
constexpr int internalErrorCode = 70;

// args are the command-line words after the program name. Resets every global, runs
// the editor until the user quits (0) or the host stops it (the host's code).
int runProgram(const std::vector<std::string>& args, Host& host);
