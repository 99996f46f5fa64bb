// The small framed windows in which the utilities menu asks for a target's options
// before the source is generated, and tells what the generation chose.
#pragma once

struct BasicStartLines {
    int inputLine;
    int printLine;
};
// The BASIC line-number window: the two start numbers. A first key that is not a
// digit, or a typed number of 0, keeps the shown default.
BasicStartLines askBasicLineNumbers();
// In the line-number window, still on view: the lines the subroutines start at, when
// the print subroutine could not start where asked; waits for a key.
void showBasicLinesUsed(int inputLine, int printLine);
// The dBASE dialect question: the key answered ('2', '3' or '4' for a dialect).
int askDbaseDialect();
