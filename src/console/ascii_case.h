// Letter case as DOS compares names, the menu reads its choices and the generated
// languages compare identifiers: only a-z become A-Z, whatever the locale; every other
// byte stays.
#pragma once

#include <string>
#include <string_view>

constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}
