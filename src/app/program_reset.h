// Puts every global of the program back to its state before start-up, so that the
// program can run again in the same process (the tests do).
#pragma once

void resetProgramState();
