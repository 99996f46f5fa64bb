// Where the work screen is while the program waits, for the rescue of the work when the
// program is stopped from outside.
#pragma once

#include "model/block_bounds.h"

// The modes that draw over the work screen keep this up to date. They set it and clear it
// by hand, not from a destructor: a stop unwinds the stack before the rescue reads it.
enum class WorkView {
    none,      // start-up: there is no work yet
    display,   // editing: the display, with the row under the status line in the copy
    copy,      // help, settings, menu, block marking: the copy holds the work screen
    floating,  // a block floats: the display, with floatingBlock shown marked
};

struct WorkWhereabouts {
    WorkView view = WorkView::none;
    BlockBounds floatingBlock;
};

extern WorkWhereabouts& workWhereabouts;
