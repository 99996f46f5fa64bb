// The help page as data: one text per row, in which "~" and a letter switch the
// attribute for what follows (letters in helpAttributeOf). A row starts in 0x07.
#pragma once

#include <cstdint>

constexpr int helpPageRows = 24;  // rows 0 to 23; row 24 stays blank

extern const char* const helpPage[helpPageRows];
// The second page, shown by PgDn on the first; same rows and letters.
extern const char* const helpPageTwo[helpPageRows];

// The attribute that a "~" letter stands for; 0x07 for a letter not in use.
std::uint8_t helpAttributeOf(char letter);
