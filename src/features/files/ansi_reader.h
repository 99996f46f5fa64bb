// Reading an ANSI-art file (.ans) into a document: code page 437 glyphs drawn at a
// cursor that SGR colours, cursor moves, save/restore and erasing steer. The document
// is as tall as the lowest row drawn on; what falls right of column 80 is cut off and
// counted. Damaged input draws what it can.
#pragma once

#include <cstdint>
#include <span>

#include "console/cell.h"
#include "model/document.h"

// How the bytes are to be read.
struct AnsiReading {
    // The art's line width: the cursor goes to the next line when a glyph is drawn past
    // its last column. Columns from 80 on are not kept.
    int width = screenCols;
    // A text file rather than ANSI art: a tab moves to the next multiple of 8 (in art,
    // 8 columns on, as ANSI-art viewers draw it), and a line end right after a full row
    // ends that row instead of leaving an empty one.
    bool textFile = false;
    // UTF-8 rather than code page 437: each character becomes the code page 437 glyph
    // that looks like it, or a '?' for each column it takes.
    bool utf8 = false;
};

class AnsiDecoder {
  public:
    // An empty document, the cursor at the top left.
    explicit AnsiDecoder(AnsiReading reading = {});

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
    // True when the art asked for bright backgrounds by colour (SGR 100-107, 256 or
    // 24-bit colours) and never for blinking: it means what iCE colours show.
    bool wantsBrightBackgrounds() const { return brightBackgrounds && !blinkAsked; }

  private:
    enum class State { text, escape, sequence, ended };
    static constexpr int maxParameters = 16;

    void text(std::uint8_t byte);
    void character(std::uint8_t byte);
    void glyph(std::uint8_t character);
    void pcColor(int& target, int red, int green, int blue);
    void extendedColor(int& i, bool foreground);
    void pabloColor();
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
    AnsiReading how;
    State state = State::text;
    int row = 0;
    int col = 0;
    int savedRow = 0;
    int savedCol = 0;
    int widestColumn = 0;
    bool pastLimit = false;
    bool brightBackgrounds = false;
    bool blinkAsked = false;

    // A UTF-8 character being read: its code so far and the bytes still to come.
    char32_t pending = 0;
    int pendingBytes = 0;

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
AnsiDecoder decodeAnsi(std::span<const std::uint8_t> data, AnsiReading reading = {});
