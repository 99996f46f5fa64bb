// Hexadecimal digits, as the colour escapes and the settings panel's entries read them.
#pragma once

// 0..15 for 0-9, A-F and a-f; -1 for any other character.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of the text's leading hexadecimal digits (one or two), 0 to 255; 0 when the
// text does not begin with a hexadecimal digit.
constexpr int parseHexByte(const char* text) {
    int high = hexDigitValue(text[0]);
    if (high < 0) return 0;
    int low = hexDigitValue(text[1]);
    return low < 0 ? high : high * 16 + low;
}
