// The attribute settings panel (F3).
#pragma once

// Lets the user set charColor, the blank Cell and inputFieldColor.
void settingsPanel();
