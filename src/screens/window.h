// The framed window the dialogs draw their questions in.
#pragma once

#include <cstdint>

// A single-line frame in the frame attribute around spaces in the fill attribute;
// leaves charColor set to fill.
void drawWindow(int top, int left, int bottom, int right, std::uint8_t frame, std::uint8_t fill);
