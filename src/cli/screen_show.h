// A document as text for a terminal's output stream (the show command): each row's 80
// glyphs in UTF-8 in the pens that show their colours on that terminal type, the pen
// made plain and a line feed after each row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"
#include "model/document.h"

// termType is the value of TERM (an unknown or empty one is taken as "xterm", a
// 16-colour ANSI terminal); directColor when the terminal takes 24-bit colour. With the
// document's iCE colours bit 7 is a bright background.
std::string screenForTerminal(const Document& document, const std::string& termType,
                              bool directColor);
// The rows' glyphs in UTF-8 without colours, a line feed after each row.
std::string plainScreenText(const Document& document);

enum class ColorChoice { byDefault, autoChoice, always, never };

// Whether show colours its output: always or never as asked; by default unless NO_COLOR
// is set (and not empty) or TERM is "dumb"; "auto" only when, besides, the output is a
// terminal.
bool showInColor(ColorChoice choice, const char* noColor, const char* term, bool toTerminal);
