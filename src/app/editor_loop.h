// The editor loop and its key dispatch.
#pragma once

#include "console/cell.h"

// Runs until the utilities menu returns quit; returns the exit code (0).
int editorLoop();
// Acts on one key as the editor does; returns 1 when the user chose to quit.
int dispatchKey(KeyCode key);
