// dBASE character expressions for screen text, and colour strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An expression that gives `text`: quoted pieces (each in the quote it does not hold)
// joined by + with CHR(n) for control bytes, DEL and & (which would start a macro).
std::string dbaseExpression(const std::vector<std::uint8_t>& text);

// The colour of an attribute for SET COLOR TO: foreground letters, + for high
// intensity, * for blink, a slash and the background letters (0x1F gives W+/B).
std::string dbaseColor(int attr);
