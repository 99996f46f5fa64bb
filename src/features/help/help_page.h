// The help page (F1).
#pragma once

// Writes the page's texts onto the display as they stand; does not clear first or wait.
void drawHelpPage();
// The same for the second page: the keys the first has no room for (undo, the mouse,
// paste, the keys of the modes and the menu).
void drawHelpPageTwo();
// Waits for the key that closes the help page shown, with charColor 0x07. PgDn first
// clears the display and shows the second page, which PgUp or any other key closes.
// The keys are consumed.
void waitHelpPages();
// F1: shows the help page as an overlay until a key (consumed), then puts the work screen,
// the cursor and the status line back.
void showHelp();
