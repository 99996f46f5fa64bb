/*
 * Reads one or two leading hex digits: "4F" gives 79, "7x" gives 7, and text without a leading
 * digit gives 0.
 */
#include "settings/parse_hex_byte.h"

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int parseHexByte(const char* text) {
    int high = hexDigitValue(text[0]);
    if (high < 0) return 0;
    int low = hexDigitValue(text[1]);
    return low < 0 ? high : high * 16 + low;
}
