// Where the terminal keeps F10 for its own menu, the editor's first screen says once, on
// the status row, how else the utilities menu and the help are reached.
#pragma once

// Writes the hint over the status row; nothing while the status line is hidden. The
// status line's redraw puts it back.
void showMenuKeyHint();
