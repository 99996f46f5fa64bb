// Moving through a document taller than the screen, and making it taller or shorter.
#pragma once

#include "console/cell.h"

// Alt-PgUp and Alt-PgDn: the view moves a page of editable rows up or down, the cursor
// staying on its display row; where the view cannot move, the cursor goes to the first
// or last editable row. Alt-Home and Alt-End: the view goes to the document's first or
// last rows, the cursor to column 0 of the first or last editable row. Alt-Ins adds a
// row in the blank Cell at the document's end, Alt-Del takes its last row away (never
// below 25 rows); each beeps when the height cannot change. False for any other key.
bool documentKey(KeyCode key);
