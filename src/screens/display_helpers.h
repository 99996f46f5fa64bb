// Display helpers shared by the panels, the prompts and the file commands.
#pragma once

#include <cstdint>

// Writes text at the cursor; "%h" or "%hh" (hex digits) sets the current attribute
// (charColor), which stays at the last colour set.
void writeColorText(const char* text);
// The failure message on the status row: prefix in light red, the name in quotes in
// yellow, a beep and a two-second pause a key cuts short; then the row is put back as
// it was. While the status line is hidden the message is shown on the bottom row. The
// cursor stays.
void showStatusMessage(const char* name, const char* prefix);
// The same for news the user did not ask for (shown while they may be typing): the key
// that ends the pause is not taken but read next as usual.
void showStatusNotice(const char* name, const char* prefix);
// showStatusMessage with fileName and "WRITE ERROR TO ".
void reportWriteError();
// One-line entry at the cursor into buffer (count characters already there, at most
// max); returns 13 for Enter, 27 for Esc, the text ended by a zero either way.
int lineInput(char* buffer, int count, int max, std::uint8_t attribute);
