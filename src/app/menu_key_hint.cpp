/*
 * Overwrites the status row with a hint in two colours and puts the cursor back where it was.
 */
#include "app/menu_key_hint.h"

#include "console/console.h"
#include "model/editor_state.h"

void showMenuKeyHint() {
    if (editorState.statusRow < 0) return;
    const CursorPos pos = getCursor();
    clearSpan(editorState.statusRow, 0, screenCols, 0x07);
    putText(" F10 IS THE TERMINAL'S OWN: ", 0x0C);
    putText("Alt-M OR A CLICK ON THIS LINE = MENU, Alt-K = HELP", 0x0E);
    setCursorPos(pos);
}
