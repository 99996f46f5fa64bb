// The editor loop and its key dispatch.
#pragma once

#include <vector>

#include "console/cell.h"

// What the editor does after a key.
enum class After { edit, quit };

// Runs until the utilities menu returns quit; returns the exit code (0).
int editorLoop();
// Acts on one key as the editor does, by the table of the editor's keys; every key
// without an entry is typed.
After dispatchKey(KeyCode key);
// Every key the editor acts on itself, by its table or as undo and redo, in that order;
// every other key is typed.
std::vector<KeyCode> editorBoundKeys();
