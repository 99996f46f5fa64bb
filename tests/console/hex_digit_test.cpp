/*
 * Checks that parseHexByte reads at most two leading hex digits: "123" gives 0x12, "1x" gives
 * 0x01, and text starting with anything else gives 0.
 */
#include "console/hex_digit.h"

#include <gtest/gtest.h>

TEST(ParseHexByte, TakesOneOrTwoLeadingHexDigits) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"7", 0x07},  {"1e", 0x1E}, {"FF", 0xFF}, {"aB", 0xAB}, {"1x", 0x01},  {"1 ", 0x01},
        {"x1", 0x00}, {"", 0x00},   {" 5", 0x00}, {"g", 0x00},  {"123", 0x12}, {"09", 0x09},
    };
    for (const Case& c : cases) EXPECT_EQ(parseHexByte(c.text), c.value) << '"' << c.text << '"';
}
