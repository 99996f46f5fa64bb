// The work as the undo history last read it, on both sides of the action the editor runs:
// kept from key to key, so that each key reads and compares only the rows that can have
// changed, not the whole document.
#pragma once

#include "model/row_span.h"
#include "model/undo_history.h"

struct UndoReading {
    WorkState before;
    WorkState after;
    // The rows in which after may differ from before besides what the action changes:
    // read into before only, so after reads them again. A fresh reading reads every row.
    RowSpan unsettled = RowSpan::all();
};
