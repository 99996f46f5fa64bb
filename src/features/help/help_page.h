// The help page (F1).
#pragma once

// Writes the page's texts onto the display as they stand; does not clear first or wait.
void drawHelpPage();
// F1: shows the help page as an overlay until a key (consumed), then puts the work screen,
// the cursor and the status line back.
void showHelp();
