// The mouse in the editor: a left click on an editable row puts the cursor there, and a
// drag from such a press marks a block from the press to the pointer, in block mode as
// F5 runs it. The status line, the other buttons and the wheel do nothing.
#pragma once

#include "console/mouse_event.h"

void editorMouse(const MouseEvent& event);
// Forgets a press (start of a run).
void resetEditorMouse();
