// The editor loop and its key dispatch.
#pragma once

#include "console/cell.h"

// What the editor does after a key.
enum class After { edit, quit };

// Runs until the utilities menu returns quit; returns the exit code (0).
int editorLoop();
// Acts on one key as the editor does, by the table of the editor's keys; every key
// without an entry is typed.
After dispatchKey(KeyCode key);
