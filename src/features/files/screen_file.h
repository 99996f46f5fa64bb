// Reading the files a screen comes from: the screen image (.scr, and the 80-column
// BinaryText .bin of the ANSI-art world, which is the same 4000 bytes with a SAUCE
// record after them) and the ANSI-art file (.ans).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/cell.h"

using ScreenBytes = std::array<std::uint8_t, screenBytes>;

struct ScreenFileNotes {
    bool rowsDropped = false;  // an ANSI file drew below row 25
};

// True when the name's extension (after the last "." of its last part) is ext, letter
// case aside.
bool hasExtension(const std::string& name, const char* ext);

// Reads an open file into screen, which the caller has filled with blanks. An ANSI file
// (named .ans, or longer than a screen image and marked as character data by its SAUCE
// record) is drawn onto it. Anything else is a screen image: up to 4000 bytes, then
// byte 4000 as inputFieldColor when there is one, unless it is the EOF byte in front of
// a SAUCE record.
ScreenFileNotes readScreenFile(std::FILE* file, const std::string& name, ScreenBytes& screen,
                               std::uint16_t& inputFieldColor);

struct LoadedScreen {
    ScreenBytes cells{};
    std::uint16_t inputFieldColor = 0;
    ScreenFileNotes notes;
};

// Opens a regular file and reads it as above; false, with the reason in `reason`, when
// it cannot be opened.
bool loadScreenFile(const std::string& name, LoadedScreen& loaded, std::string& reason);
