// The mouse in the editor: a left click on an editable row puts the cursor there, and a
// drag from such a press marks a block from the press to the pointer, in block mode as
// F5 runs it. A click on the status line (the left button pressed and let go there)
// opens the utilities menu; the other buttons and the wheel do nothing.
#pragma once

#include "console/mouse_event.h"

void editorMouse(const MouseEvent& event);
// True when the event ends a click on the status line: the editor then opens the
// utilities menu.
bool clickOpensMenu(const MouseEvent& event);
