// A document as an ANSI-art file (.ans): code page 437 bytes with SGR colour sequences,
// then the EOF byte and a SAUCE record (Character data, ANSi, 80 columns, the
// document's rows, its letter spacing, iCE colours and font), as ANSI-art editors and
// viewers read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.h"
#include "model/document.h"

struct AnsiText {
    std::string bytes;
    int blankedCells = 0;  // cells whose code cannot be a glyph, written as blanks
};

// True for the codes a viewer acts on instead of drawing them (tab, line feed, carriage
// return, EOF, escape): a cell holding one is written as a blank in its colours.
bool ansiCannotHold(std::uint8_t character);

// Every row is written whole, 80 cells and no CR LF: the viewer's wrap at column 80
// ends each row. Colours change only where they differ from the cell before; bright
// foregrounds are bold, bit 7 is blink (a bright background when the document has iCE
// colours). title goes into the SAUCE record.
AnsiText ansiFromDocument(const Document& document, const std::string& title,
                          const std::string& date);
// A screen's 25 rows, as a document of its own.
AnsiText ansiFromScreen(const ScreenBytes& screen, const std::string& title,
                        const std::string& date);
