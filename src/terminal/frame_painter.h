// Brings a terminal up to date with the console's screen, sending the fewest bytes the
// terminal allows (see paint_plan.h): only cells that look different, the cheapest
// cursor moves and pen changes, erases and repeats where they are shorter.
#pragma once

#include <array>
#include <cstdint>

#include "console/cell.h"
#include "console/host.h"
#include "terminal/paint_plan.h"
#include "terminal/terminal_writer.h"

// What a terminal offers the painter: the writer its bytes go through, and the cursor's
// visibility (which the terminal sets itself).
class CellSink {
  public:
    virtual ~CellSink() = default;
    virtual TerminalWriter& writer() = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

class FramePainter {
  public:
    FramePainter() { invalidate(); }
    // Forgets what the terminal shows (after a resize, a suspend): the next paint sends
    // every cell and the cursor's visibility.
    void invalidate();
    // The terminal has just been cleared: every cell shows this look.
    void assumeBlank(std::uint32_t look);
    // Sends the difference between what the terminal shows and this screen.
    void paint(const TextScreen& screen, CellSink& sink);

  private:
    bool takeRows(const TextScreen& screen, const TerminalWriter& writer);
    void scrollIfShifted(TerminalWriter& writer);

    PaintPlanner planner;
    FramePair frames{};
    // The screen last painted, and whose looks frames.wanted holds.
    ScreenBytes lastMemory{};
    const TerminalWriter* lookWriter = nullptr;
    ColorMode lookMode = ColorMode::monochrome;
    int cursorVisible = -1;  // as the terminal shows it; -1 when not known
};
