/*
 * Keeps a record of what the terminal shows and sends only the difference to a new screen. paint
 * turns the screen into looks, returns at once when they and the cursor already match, and
 * otherwise carries out the planner's steps through the writer and records the new looks as shown.
 * invalidate and assumeBlank rewrite the record and send nothing.
 */
#include "terminal/frame_painter.h"

void FramePainter::invalidate() {
    frames.shown.fill(TerminalWriter::unknownLook);
    cursorVisible = -1;
}

void FramePainter::assumeBlank(std::uint32_t look) {
    frames.shown.fill(look);
}

void FramePainter::paint(const TextScreen& screen, CellSink& sink) {
    TerminalWriter& writer = sink.writer();
    for (std::size_t cell = 0; cell < frames.wanted.size(); ++cell) {
        frames.wanted[cell] = writer.look(screen.memory[cell * 2], screen.memory[cell * 2 + 1]);
    }
    const CursorSpot cursor = writer.cursor();
    const bool cursorPlaced =
        !screen.cursorVisible || (cursor == CursorSpot{screen.row, screen.col, false});
    // Most calls come from a program about to wait with nothing new to show.
    if (cursorPlaced && cursorVisible == static_cast<int>(screen.cursorVisible) &&
        frames.shown == frames.wanted)
        return;
    // Points into the caller's screen, so it is good only during this call.
    frames.memory = screen.memory.data();
    frames.cursorVisible = screen.cursorVisible;
    frames.cursorRow = screen.row;
    frames.cursorCol = screen.col;
    // Glyphs and erases work where the cursor stands, so the steps must run in the planner's order
    // with none left out.
    for (const PaintStep& step : planner.plan(frames, writer)) {
        switch (step.kind) {
            case PaintStep::move:
                writer.moveTo(step.row, step.col);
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
    frames.shown = frames.wanted;
    // The unknown -1 equals neither 0 nor 1, so a paint after invalidate sends the visibility.
    if (cursorVisible != static_cast<int>(screen.cursorVisible)) {
        sink.setCursorVisible(screen.cursorVisible);
        cursorVisible = screen.cursorVisible;
    }
}
