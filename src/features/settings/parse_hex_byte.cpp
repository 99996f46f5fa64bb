/*
 * Combines one or two hex digits: "7" gives 7, "1F" gives 31.
 */
#include "features/settings/parse_hex_byte.h"

#include "console/hex_digit.h"

int parseHexByte(const char* text) {
    int high = hexDigitValue(text[0]);
    if (high < 0) return 0;
    int low = hexDigitValue(text[1]);
    return low < 0 ? high : high * 16 + low;
}
