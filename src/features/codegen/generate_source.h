// Source generation: menu choices 1-4 write code that redraws the screen.
#pragma once

// choice is '1' (C), '2' (dBASE), '3' (BASIC) or '4' (Pascal); fileName is set.
void generateSource(int choice);
