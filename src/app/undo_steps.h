// Undo and redo in the editor: every action the editor loop runs (a key, with the modes
// and panels it opens) is one step, taken from the work as the user sees it before and
// after the action.
#pragma once

#include <span>

#include "console/cell.h"
#include "model/undo_history.h"

// Lives for the whole run; start-up empties it.
extern UndoHistory& undoHistory;

// The work as the user sees it now: the true cells (the row under the status line
// included), the blank Cell, the input-field colour and the cursor.
WorkState currentWorkState();
// Alt-Backspace undoes the last step; Alt-N, and Alt-Shift-Backspace where the terminal
// tells it apart, redo the last step undone. With no step left they beep. Returns false
// for every other key, which the editor then runs as usual.
bool historyKey(KeyCode key);
// The keys historyKey takes: undo first, then the redo keys.
std::span<const KeyCode> historyKeys();
// Before the editor runs a key: takes the work as it stands as the step's before.
void noteWorkBefore();
// After the editor ran the key: stores what it changed since noteWorkBefore as one step.
// paste is the number of the paste the key came from (0 for a key typed), so a whole
// paste is one step. Both read only the rows the key can have changed: those on view and
// those the document marks (model/canvas.h).
void recordAction(int paste);
