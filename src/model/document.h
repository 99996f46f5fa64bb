// A document: 80 columns by any number of rows of cells, as art files hold it. The
// readers produce one and the writers take one; a 25-row document is exactly one
// screen, and the 4000-byte screen image is always 25 rows of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.h"

constexpr int documentMaxRows = 10000;

// How an art file asks to be shown, from its SAUCE record (or XBin's header).
struct DocumentLook {
    bool iceColors = false;    // bit 7 of an attribute is a bright background, not blink
    bool nineDotCells = true;  // letter spacing of 9 pixels (8 when false)
    std::string fontName;      // SAUCE's TInfoS font name; empty: IBM VGA
};

struct Document {
    // rows x 80 cells, row-major, 160 bytes a row, character then attribute: the layout
    // of ScreenBytes, longer or shorter.
    std::vector<std::uint8_t> bytes;
    DocumentLook look;

    // A document of rows rows (clamped to 1..documentMaxRows) of the one Cell.
    static Document filled(int rows, Cell cell);
    // The 25 rows of a screen.
    static Document fromScreen(const ScreenBytes& screen);

    int rows() const { return static_cast<int>(bytes.size() / (screenCols * 2)); }
    Cell cellAt(int row, int col) const;
    void setCellAt(int row, int col, Cell cell);
    // Rows first..first+24 as a screen; rows past the end are the filler Cell.
    ScreenBytes screenAt(int first, Cell filler) const;
    // Writes a screen's 25 rows at row first (growing the document when needed).
    void putScreenAt(int first, const ScreenBytes& screen);
    // Makes the document rows long: new rows are the filler Cell, rows past it go.
    void resize(int rows, Cell filler);
};

// What putScreenAt does to a document's bytes, for a copy of them kept elsewhere.
void putScreenInto(std::vector<std::uint8_t>& bytes, int first, const ScreenBytes& screen);
