// Source generation: menu choices 1-5 write code that redraws the screen.
#pragma once

// choice is '1' (C), '2' (dBASE), '3' (BASIC), '4' (Pascal) or '5' (C for curses);
// fileName is set.
void generateSource(int choice);
