// Reading a file as one screen: the first 25 rows of the document it holds (see
// document_file.h), for the places that still work on a single screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/cell.h"
#include "features/files/document_file.h"

struct ScreenFileNotes {
    bool rowsDropped = false;  // the document had rows past row 25
    int columnsDropped = 0;    // columns right of column 80 that were cut off
    std::string refused;       // why the file cannot be read; the screen is then untouched
};

// Reads an open file into screen (the document's first 25 rows, blanks below it);
// inputFieldColor is set when the file carries one and kept otherwise. A file its
// reader refuses changes neither.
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
