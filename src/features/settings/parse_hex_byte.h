// Reading the settings panel's hexadecimal entries.
#pragma once

// The value of the text's leading hexadecimal digits (one or two), 0 to 255; 0 when the
// text does not begin with a hexadecimal digit.
int parseHexByte(const char* text);
