// The attribute settings panel (F3).
#pragma once

// Lets the user set charColor, the blank Cell and inputFieldColor, as an overlay; puts the
// work screen (with the new blank in place of the old), the cursor and the status line back.
void settingsPanel();
