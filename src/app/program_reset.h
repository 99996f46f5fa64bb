// Puts the running program back to its state before start-up (the one object of
// model/running_program.h, and the rescue's own record), so that the program can run
// again in the same process (the tests do).
#pragma once

void resetProgramState();
