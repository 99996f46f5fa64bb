#include "console/cp437_lookalike.h"

#include <iconv.h>
#include <locale.h>
#include <wchar.h>

#include <cerrno>
#include <cstdint>

#include "console/cp437_glyphs.h"
#include "console/utf8.h"

namespace {

// glibc's transliteration and wcwidth follow the thread's locale; C.UTF-8 is always
// there and gives both their Unicode meaning, whatever locale the program runs in.
class Utf8Locale {
  public:
    Utf8Locale() : locale(newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
        if (locale != nullptr) previous = uselocale(locale);
    }
    ~Utf8Locale() {
        if (locale == nullptr) return;
        uselocale(previous);
        freelocale(locale);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

  private:
    locale_t locale;
    locale_t previous = nullptr;
};

// The transliteration when it is exactly one byte other than iconv's own '?' for
// "nothing fits"; -1 otherwise.
int transliterated(char32_t character) {
    iconv_t cd = iconv_open("CP437//TRANSLIT", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    std::string in = encodeUtf8(character);
    char out[8];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || outPtr - out != 1 || out[0] == '?') return -1;
    return static_cast<unsigned char>(out[0]);
}

}  // namespace

std::string cp437Lookalike(char32_t character) {
    int own = unicodeToCp437(character);
    if (own >= 0) return std::string(1, static_cast<char>(own));
    Utf8Locale utf8;
    int lookalike = transliterated(character);
    if (lookalike > 0) return std::string(1, static_cast<char>(lookalike));
    int columns = wcwidth(static_cast<wchar_t>(character));
    if (columns < 0) columns = 1;
    return std::string(static_cast<std::size_t>(columns), '?');
}
