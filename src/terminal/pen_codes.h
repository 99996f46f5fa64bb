// The bytes that change the terminal's pen: the shortest SGR sequence (only what
// differs, or a reset and the new pen, whichever is shorter; foreground and background
// in one sequence), or, on a terminal whose entry has other codes, its own strings.
#pragma once

#include <string>

#include "terminal/pc_palette.h"
#include "terminal/terminfo_caps.h"

// Appends the change from the pen the terminal has (nullptr when it is not known) to
// the pen wanted; nothing when they are the same.
void appendPenChange(std::string& out, const TerminalCaps& caps, const TermPen* from,
                     const TermPen& to);
