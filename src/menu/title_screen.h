// The title screen shown at start.
#pragma once

void drawTitleScreen();
