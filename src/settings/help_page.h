// The help page (F1).
#pragma once

// Draws the help page on the display.
void drawHelpPage();
// F1: shows the help page until a key (consumed), then puts the screen back.
void showHelp();
