#include "terminal/frame_painter.h"

#include <algorithm>
#include <cstring>

#include "terminal/row_shift.h"

void FramePainter::invalidate() {
    frames.shown.fill(TerminalWriter::unknownLook);
    frames.rowsToCompare.fill(1);
    cursorVisible = -1;
}

void FramePainter::assumeBlank(std::uint32_t look) {
    frames.shown.fill(look);
    frames.rowsToCompare.fill(1);
}

// The looks of the rows whose cells changed since the last paint (all of them when the
// terminal's looks may have changed); which rows may differ from what the terminal shows.
bool FramePainter::takeRows(const TextScreen& screen, const TerminalWriter& writer) {
    const bool allRows = lookWriter != &writer || lookMode != writer.colorMode();
    lookWriter = &writer;
    lookMode = writer.colorMode();
    bool any = false;
    constexpr std::size_t rowBytes = screenCols * 2;
    for (std::size_t row = 0; row < screenRows; ++row) {
        const std::uint8_t* now = screen.memory.data() + row * rowBytes;
        std::uint8_t* before = lastMemory.data() + row * rowBytes;
        if (allRows || std::memcmp(now, before, rowBytes) != 0) {
            // Four cells at a time: in most changed rows most cells are as they were.
            for (std::size_t col = 0; col < screenCols; col += 4) {
                if (!allRows && std::memcmp(now + col * 2, before + col * 2, 8) == 0) continue;
                for (std::size_t c = col; c < col + 4; ++c) {
                    frames.wanted[row * screenCols + c] = writer.look(now[c * 2], now[c * 2 + 1]);
                }
            }
            std::memcpy(before, now, rowBytes);
            frames.rowsToCompare[row] = 1;
        }
        if (frames.rowsToCompare[row] == 0) continue;
        const auto from = static_cast<std::ptrdiff_t>(row * screenCols);
        frames.rowsToCompare[row] =
            !std::equal(frames.shown.begin() + from, frames.shown.begin() + from + screenCols,
                        frames.wanted.begin() + from);
        any = any || frames.rowsToCompare[row] != 0;
    }
    return any;
}

// A band of rows moved by a few rows is scrolled by the terminal. The rows that come in
// are erased in the pen set: in colour only where the terminal erases in colour (bce),
// the erase leaves the look the painter knows and nothing right of the screen is
// coloured; otherwise in the normal pen, whatever the terminal would do with another.
void FramePainter::scrollIfShifted(TerminalWriter& writer) {
    if (!writer.canScroll() || writer.rows() < screenRows) return;
    const std::optional<RowShift> shift = findRowShift(frames);
    if (!shift) return;
    const int pen = writer.pen();
    if (!writer.caps().backColorErase || writer.columns() > screenCols ||
        pen == TerminalWriter::unknownPen ||
        writer.erasedLook(pen) == TerminalWriter::noEraseLook) {
        writer.setPen(TerminalWriter::plainPen);
    }
    writer.scrollRows(shift->top, shift->bottom, shift->count, shift->up);
    applyRowShift(frames, *shift, writer.erasedLook(writer.pen()));
}

void FramePainter::paint(const TextScreen& screen, CellSink& sink) {
    TerminalWriter& writer = sink.writer();
    const bool changed = takeRows(screen, writer);
    const CursorSpot cursor = writer.cursor();
    const bool cursorPlaced =
        !screen.cursorVisible || (cursor == CursorSpot{screen.row, screen.col, false});
    // Most calls come from a program about to wait with nothing new to show.
    if (cursorPlaced && cursorVisible == static_cast<int>(screen.cursorVisible) && !changed) return;
    scrollIfShifted(writer);
    frames.memory = screen.memory.data();
    frames.cursorVisible = screen.cursorVisible;
    frames.cursorRow = screen.row;
    frames.cursorCol = screen.col;
    for (const PaintStep& step : planner.plan(frames, writer)) {
        switch (step.kind) {
            case PaintStep::move:
                writer.moveTo(step.row, step.col);
                break;
            case PaintStep::wrap:
                writer.wrapTo(step.row);
                break;
            case PaintStep::glyph:
                writer.setPen(step.pen);
                writer.putGlyph(screen.memory[(step.row * screenCols + step.col) * 2u]);
                break;
            case PaintStep::repeat:
                writer.setPen(step.pen);
                writer.putGlyph(screen.memory[(step.row * screenCols + step.col) * 2u]);
                writer.repeat(step.count);
                break;
            case PaintStep::eraseLine:
                writer.setPen(step.pen);
                writer.eraseLine();
                break;
            case PaintStep::eraseChars:
                writer.setPen(step.pen);
                writer.eraseChars(step.count);
                break;
        }
    }
    for (std::size_t row = 0; row < screenRows; ++row) {
        if (frames.rowsToCompare[row] == 0) continue;
        const auto from = static_cast<std::ptrdiff_t>(row * screenCols);
        std::copy(frames.wanted.begin() + from, frames.wanted.begin() + from + screenCols,
                  frames.shown.begin() + from);
        frames.rowsToCompare[row] = 0;
    }
    if (cursorVisible != static_cast<int>(screen.cursorVisible)) {
        sink.setCursorVisible(screen.cursorVisible);
        cursorVisible = screen.cursorVisible;
    }
}
