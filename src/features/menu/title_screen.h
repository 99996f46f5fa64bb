// The title screen shown at start.
#pragma once

// Draws the title picture on the cleared display: the product name down a diagonal
// through two boxes, and a banner.
void drawTitleScreen();
