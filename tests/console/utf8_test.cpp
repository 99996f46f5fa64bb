// The one UTF-8 reader: what a character's bytes decode to, and which fronts are refused.
#include "console/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesOneCharacterOfEachLength) {
    struct Case {
        std::string_view text;
        char32_t code;
        std::size_t length;
    };
    const Case cases[] = {
        {"Az", U'A', 1},
        {"\xC3\xA9x", U'é', 2},
        {"\xE2\x94\x80\xE2\x94\x80", U'─', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {std::string_view("\0x", 2), 0, 1},
    };
    for (const Case& c : cases) {
        const Utf8Char got = decodeUtf8(c.text);
        EXPECT_EQ(got.code, c.code) << c.text;
        EXPECT_EQ(got.length, c.length) << c.text;
    }
}

TEST(Utf8, RefusesMalformedFronts) {
    for (std::string_view text : {
             "",                  // nothing
             "\x80",              // a continuation byte first
             "\xFF",              // no character begins so
             "\xC3",              // cut short
             "\xE2\x94",          // cut short
             "\xC3(",             // the second byte is no continuation
             "\xE2\x28\x80",      // nor here
             "\xF0\x9F\x98\x28",  // nor the last
             "\xC0\x80",          // an overlong lead
             "\xF5\x80\x80\x80",  // beyond U+10FFFF
         }) {
        EXPECT_EQ(decodeUtf8(text).length, 0u) << testing::PrintToString(text);
    }
}

TEST(Utf8, ATextDecodesWithEachMalformedByteReplaced) {
    // A stray continuation byte and a character cut short each cost one byte.
    EXPECT_EQ(decodeUtf8Text("a\xC3\xA9\x80z\xE2\x94", U'?'), U"a\u00E9?z??");
    EXPECT_EQ(decodeUtf8Text(""), U"");
}

}  // namespace
