// Brings a terminal up to date with the console's screen by sending only what changed
// since the last frame it showed: changed cells, a cursor move only where the next
// changed cell is not where the terminal's cursor already is, and a pen change only
// where the attribute differs. The cells in the pen the terminal already has go first,
// so a typical key (one cell in the text colour, the status fields in theirs) costs
// one pen change, not two.
#pragma once

#include <array>
#include <cstdint>

#include "console/cell.h"
#include "console/host.h"

// What a terminal offers the painter. Rows and columns count from 0 at the top left.
class CellSink {
  public:
    virtual ~CellSink() = default;
    virtual void moveTo(int row, int col) = 0;
    // Moves along the row the cursor is on, from column fromCol (row is given for
    // terminals that cannot move along a row alone).
    virtual void moveAlongRow(int row, int fromCol, int toCol) = 0;
    virtual void setAttribute(std::uint8_t attribute) = 0;
    // Shows one glyph at the cursor, which then stands one column to the right.
    virtual void putGlyph(std::uint8_t character) = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

class FramePainter {
  public:
    // Forgets what the terminal shows (after a clear, a resize, a suspend): the next
    // paint sends every cell, a pen, the cursor and its visibility.
    void invalidate();
    // Sends the difference between the last frame painted and this screen.
    void paint(const TextScreen& screen, CellSink& sink);

  private:
    static constexpr int unknown = -1;
    // Moves the terminal's cursor to (row, col) unless it is there; a short gap of
    // unchanged ASCII cells in the current pen is written again, as it costs fewer bytes
    // than a move.
    void reach(int row, int col, const TextScreen& screen, CellSink& sink);
    void put(int row, int col, Cell cell, CellSink& sink);
    // Paints the changed cells in screen order; with onlyPen >= 0, only those in it.
    void paintChanged(const TextScreen& screen, CellSink& sink, int onlyPen);

    // The screen as the terminal shows it, and where its visible cursor was left.
    ScreenBytes shown{};
    bool shownKnown = false;
    int shownCursorRow = unknown;
    int shownCursorCol = unknown;
    int termRow = unknown;  // where the terminal's cursor is; unknown after column 79
    int termCol = unknown;
    int pen = unknown;  // the attribute the terminal's pen shows
    int cursorVisible = unknown;
};
