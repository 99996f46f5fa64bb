// Reading an ANSI-art file (.ans) into a document: code page 437 glyphs drawn at a
// cursor that SGR colours, cursor moves, save/restore and erasing steer. The document
// is as tall as the lowest row drawn on; what falls right of column 80 is cut off and
// counted. Damaged input draws what it can.
#pragma once

#include <cstdint>
#include <span>

#include "console/cell.h"
#include "model/document.h"

class AnsiDecoder {
  public:
    // An empty document, the cursor at the top left. width is the art's line width (a
    // glyph in its last column moves the cursor to the next line); columns from 80 on
    // are not kept.
    explicit AnsiDecoder(int width = screenCols);

    // Takes the next byte of the data; false once the data has ended (the EOF byte
    // 0x1A), after which bytes are ignored.
    bool feed(std::uint8_t byte);

    // The art drawn so far: at least one row, blanks in light grey where nothing drew.
    Document document() const;
    // The first 25 rows, as a screen.
    ScreenBytes screen() const;
    // True when a glyph fell below row 25.
    bool droppedRows() const { return rowsDrawn > screenRows; }
    // True when a glyph fell below the last row a document can have.
    bool rowsPastLimit() const { return pastLimit; }
    // How many columns right of column 80 held glyphs.
    int droppedColumns() const { return widestColumn > screenCols ? widestColumn - screenCols : 0; }

  private:
    enum class State { text, escape, sequence, ended };
    static constexpr int maxParameters = 16;

    void glyph(std::uint8_t character);
    void sequenceByte(std::uint8_t byte);
    void perform(std::uint8_t final);
    void selectGraphics();
    // Blanks the cells from..to (row-major cell numbers) that the document holds.
    void erase(long from, long to);
    void growTo(int rows);
    int parameter(int index, int fallback) const;
    std::uint8_t attribute() const;

    Document cells;
    int rowsDrawn = 0;
    int lineWidth = screenCols;
    State state = State::text;
    int row = 0;
    int col = 0;
    int savedRow = 0;
    int savedCol = 0;
    int widestColumn = 0;
    bool pastLimit = false;

    // The sequence being read: its numbers (-1 where none was given).
    int parameters[maxParameters] = {};
    int count = 0;
    bool privateSequence = false;

    // The SGR pen, in PC colour numbers.
    int fg = 7;  // 0-15
    int bg = 0;  // 0-15; 8-15 are kept as bit 7 of the attribute
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// Decodes a whole file's data (up to its EOF byte, if any).
AnsiDecoder decodeAnsi(std::span<const std::uint8_t> data, int width = screenCols);
