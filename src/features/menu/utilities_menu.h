// The utilities menu (F10): file commands, source generation, the directory listing,
// help and quitting, over a copy of the work screen taken when it opens.
#pragma once

// Returns 1 when the user chose to quit (the work stays in the copy), otherwise 0 with the
// work screen back on the display (or the screen just read), the cursor and charColor as
// they were and the status line redrawn.
int utilitiesMenu();
