// Letter case as DOS compares names and the menu reads its choices: only a-z become A-Z,
// whatever the locale; every other byte stays.
#pragma once

constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
