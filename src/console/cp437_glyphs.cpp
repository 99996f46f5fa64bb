#include "console/cp437_glyphs.h"

#include <algorithm>
#include <array>

#include "console/utf8.h"

namespace {

// 0x00-0x1F and 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr std::array<char32_t, 32> lowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by byte - 0x7F, so 0x80 (Ç) is entry 1 and 0xFF is entry 128.
constexpr std::array<char32_t, 129> highGlyphs = {
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì',
    U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£',
    U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½',
    U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷',
    U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// ASCII stand-ins for 0x00-0x1F and 0x7F-0xFF, in the same order as the tables above.
constexpr char lowSubstitutes[] = " oOhdcs*#o#mfdd*><|!PS_|^v><L-^v";
// After the lone 0x7F, each row holds sixteen bytes, starting at 0x80, 0x90 and so on: 0xCD is
// entry 13 of the 0xC0 row, '='.
constexpr char highSubstitutes[] =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_[]~"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

static_assert(sizeof lowSubstitutes == 32 + 1 && sizeof highSubstitutes == 129 + 1);

// Typed characters that look like a PC glyph but are other Unicode points.
struct Alias {
    char32_t character;
    std::uint8_t byte;
};
constexpr std::array<Alias, 3> aliases = {{{U'β', 0xE1}, {U'μ', 0xE6}, {U'∑', 0xE4}}};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) {
    if (byte < 0x20) return lowGlyphs[byte];
    if (byte < 0x7F) return byte;
    return highGlyphs[byte - 0x7F];
}

namespace {

// Every byte's glyph and every alias, ordered by character for a binary search; where
// two give the same character, the lower byte first, then the aliases.
using GlyphIndex = std::array<Alias, 255 + aliases.size()>;

// Byte 0x00 is left out, so byte 1 takes slot 0 and 0xFF slot 254; the aliases follow from slot
// 255. The sort must be stable to keep that order among equal characters.
GlyphIndex glyphIndex() {
    GlyphIndex index{};
    for (int byte = 1; byte < 0x100; ++byte) {
        index[static_cast<std::size_t>(byte - 1)] = {
            cp437ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<std::uint8_t>(byte)};
    }
    std::copy(aliases.begin(), aliases.end(), index.begin() + 255);
    std::stable_sort(index.begin(), index.end(),
                     [](const Alias& a, const Alias& b) { return a.character < b.character; });
    return index;
}

}  // namespace

int unicodeToCp437(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    // Built on the first call that gets here, then reused.
    static const GlyphIndex index = glyphIndex();
    const auto found = std::lower_bound(
        index.begin(), index.end(), character,
        [](const Alias& entry, char32_t wanted) { return entry.character < wanted; });
    // The search stops at the first entry not below the character, which may be a different one: a
    // tab (U+0009) lands on the space entry and so gives -1.
    return found != index.end() && found->character == character ? found->byte : -1;
}

char asciiSubstitute(std::uint8_t byte) {
    if (byte < 0x20) return lowSubstitutes[byte];
    if (byte < 0x7F) return static_cast<char>(byte);
    return highSubstitutes[byte - 0x7F];
}

void appendGlyph(std::string& out, std::uint8_t byte, bool utf8) {
    // Both blanks become a plain space in either mode, so 0xFF is not sent as U+00A0.
    if (byte == 0x00 || byte == 0xFF) {
        out += ' ';
    } else if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
    } else if (!utf8) {
        // 0x7F and the bytes below 0x20 come this way or the next, never out raw: 0x1B leaves as
        // '<' or as the three bytes of ←.
        out += asciiSubstitute(byte);
    } else {
        out += encodeUtf8(cp437ToUnicode(byte));
    }
}

char32_t firstCodePoint(const std::string& text) {
    const Utf8Char first = decodeUtf8(text);
    // A text that begins with a zero byte also gives 0.
    return first.length == 0 ? 0 : first.code;
}
