/*
 * Draws nothing and leaves the display as it is.
 */
#include "menu/title_screen.h"

void drawTitleScreen() {}
