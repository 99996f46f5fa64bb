#include "console/cp437_lookalike.h"

#include <gtest/gtest.h>

#include "console/utf8.h"

namespace {

TEST(Cp437Lookalike, KeepsColumnsForEveryCharacter) {
    struct Case {
        char32_t character;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},           {U'\u00E9', "\x82"},  // é is in the code page
        {U'\u2588', "\xDB"},                         // so is the full block
        {U'\u201C', "\""},                           // a typographic quote has a look-alike
        {U'\u2019', "'"},      {U'\u00A0', "\xFF"},  // the no-break space is the code page's blank
        {U'\u20AC', "?"},       // the euro sign is three letters to iconv: no glyph
        {U'\U0001F600', "??"},  // wide: two columns
        {U'\u4E2D', "??"},     {U'\u0301', ""},  // a combining mark takes no column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437Lookalike(c.character), c.bytes) << std::hex << static_cast<unsigned>(c.character);
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    for (char32_t code : {U'A', U'\u00E9', U'\u2588', U'\U0001F600'}) {
        std::string bytes = encodeUtf8(code);
        Utf8Char back = decodeUtf8(bytes);
        EXPECT_EQ(back.code, code);
        EXPECT_EQ(back.length, bytes.size());
    }
}

}  // namespace
