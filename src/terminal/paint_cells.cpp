// The ways to paint one cell in the search: write it (alone or repeated with REP), or
// begin an erase there (EL, ECH); and the pens a blank may take.
#include "terminal/paint_plan.h"

// The column of the last cell in [cell, end) of its row (a run of equal looks) that
// still needs painting, or -1.
int PaintPlanner::lastNeededIn(int cell, int end, std::uint32_t cleared) const {
    if (cleared == notCleared) {
        if (cell % cols > lastNeededCol[static_cast<std::size_t>(cell / cols)]) return -1;
        return lastNeededInRun[static_cast<std::size_t>(cell)];
    }
    // Within the run every cell wants the same look: all need it, or none.
    return frame->wanted[static_cast<std::size_t>(cell)] != cleared ? end - 1 : -1;
}

// The last column of the row whose cell wants the look and still needs painting (-1
// when none): an erase from a column up to it does some work. In a row erased in
// another look every cell that wants this one does; those the row's are remembered.
int PaintPlanner::lastWantedAs(int row, std::uint32_t look, std::uint32_t cleared) {
    if (look == cleared) return -1;
    if (erasedRow != row) {
        erasedRow = row;
        erasedLooks.clear();
    }
    ErasedLook* known = nullptr;
    for (ErasedLook& entry : erasedLooks) {
        if (entry.look == look) known = &entry;
    }
    if (known == nullptr)
        known = &erasedLooks.emplace_back(ErasedLook{look, unknownColumn, unknownColumn});
    if (cleared == notCleared) {
        if (known->lastNeeded == unknownColumn) known->lastNeeded = lastNeededAs(row, look);
        return known->lastNeeded;
    }
    if (known->lastWanted == unknownColumn) {
        known->lastWanted = -1;
        for (int c = cols - 1; c >= 0 && known->lastWanted < 0; --c) {
            if (frame->wanted[static_cast<std::size_t>(row * cols + c)] == look)
                known->lastWanted = c;
        }
    }
    return known->lastWanted;
}

// Cells to paint are among the changed ones: the row's are looked at from its end.
int PaintPlanner::lastNeededAs(int row, std::uint32_t look) const {
    const auto r = static_cast<std::size_t>(row);
    for (int i = rowChangedEnd[r] - 1; i >= rowChangedBegin[r]; --i) {
        const auto cell = static_cast<std::size_t>(changedCells[static_cast<std::size_t>(i)]);
        if (needed[cell] != 0 && frame->wanted[cell] == look)
            return static_cast<int>(cell) - row * cols;
    }
    return -1;
}

void PaintPlanner::writeCell(int cell, const State& state, int position) {
    const int row = cell / cols;
    const int col = cell % cols;
    const std::uint8_t character = frame->memory[cell * 2];
    const int attribute = frame->memory[cell * 2 + 1];
    const std::uint32_t wanted = frame->wanted[static_cast<std::size_t>(cell)];
    const bool blank = writer->isBlank(character);
    struct Option {
        int pen;
        int cost;
    };
    Option options[3];
    int count = 0;
    if (blank && state.pen >= 0 && writer->look(character, state.pen) == wanted) {
        options[count++] = {state.pen, 0};
    } else if (blank) {
        int pens[3];
        const int n = blankPens(cell, state.pen, pens);
        for (int p = 0; p < n; ++p) options[count++] = {pens[p], penCost(state.pen, pens[p])};
    } else {
        options[count++] = {attribute, penCost(state.pen, attribute)};
    }
    const int glyphCost = writer->glyphCost(character);
    for (int o = 0; o < count; ++o) {
        const Option& option = options[o];
        const int cost = state.cost + option.cost + glyphCost;
        const auto pen = static_cast<std::int16_t>(option.pen);
        const PaintStep written{PaintStep::glyph, static_cast<std::uint8_t>(row),
                                static_cast<std::uint8_t>(col), 1, pen};
        add(position + 1, option.pen, state.cleared, state.dirty, cost, state.node, &written);
        if (!writer->caps().repeatChar) continue;
        // The same character again along the row: sent once and repeated.
        const int end = runStopOf(cell);
        const int lastNeeded = lastNeededIn(cell, end, state.cleared);
        if (lastNeeded < 0) continue;
        for (int copies : {end - col, lastNeeded - col + 1}) {
            // Some terminals (libvterm's) take a repeat that stops before the last column
            // as one that reached it, and wrap the next glyph.
            if (copies < 2 || col + copies == writer->columns() - 1) continue;
            const PaintStep repeated{PaintStep::repeat, static_cast<std::uint8_t>(row),
                                     static_cast<std::uint8_t>(col),
                                     static_cast<std::uint8_t>(copies), pen};
            add(positionOf(row, col + copies), option.pen, state.cleared, state.dirty,
                cost + TerminalWriter::repeatCost(copies), state.node, &repeated);
            if (end - col == lastNeeded - col + 1) break;
        }
    }
}

// The pens that show a blank cell, from the pen the terminal has: its own, the pen
// the terminal has with the blank's background, and the pen of the next character along
// the row, which then needs no change of its own.
int PaintPlanner::blankPens(int cell, int pen, int* pens) const {
    const std::uint8_t character = frame->memory[cell * 2];
    const int attribute = frame->memory[cell * 2 + 1];
    const std::uint32_t wanted = frame->wanted[static_cast<std::size_t>(cell)];
    int candidates[3] = {attribute, -1, -1};
    if (pen >= 0 && pen != TerminalWriter::plainPen)
        candidates[1] = (pen & 0x8F) | (attribute & 0x70);
    if (const int ink = nextInk[static_cast<std::size_t>(cell)]; ink >= 0) {
        candidates[2] = frame->memory[ink * 2 + 1];
    }
    int count = 0;
    for (int candidate : candidates) {
        if (candidate < 0 || writer->look(character, candidate) != wanted) continue;
        bool seen = false;
        for (int k = 0; k < count; ++k) seen = seen || pens[k] == candidate;
        if (!seen) pens[count++] = candidate;
    }
    return count;
}

// An erase may begin at any cell: of the rest of the row (EL), in the pen the terminal
// has or, at a blank, in one with the blank's background; or of a run of blanks (ECH).
void PaintPlanner::eraseFrom(int cell, const State& state) {
    const std::uint8_t character = frame->memory[cell * 2];
    const bool blank = writer->isBlank(character);
    const int row = cell / cols;
    const int col = cell % cols;
    const std::uint32_t wanted = frame->wanted[static_cast<std::size_t>(cell)];
    // Erases start where a run of equal looks starts, or where the cells to paint do.
    if (col > 0 && frame->wanted[static_cast<std::size_t>(cell - 1)] == wanted &&
        isNeeded(cell - 1, state.cleared) == isNeeded(cell, state.cleared))
        return;
    int pens[4];
    int count = 0;
    if (state.pen >= 0) pens[count++] = state.pen;
    if (blank && (state.pen < 0 || writer->look(character, state.pen) != wanted)) {
        count += blankPens(cell, state.pen, pens + count);
    }
    const TerminalCaps& caps = writer->caps();
    for (int p = 0; p < count; ++p) {
        const int pen = pens[p];
        const std::uint32_t erased = writer->erasedLook(pen);
        const int cost = state.cost + penCost(state.pen, pen);
        const auto step = [&](PaintStep::Kind kind, int n) {
            return PaintStep{kind, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col),
                             static_cast<std::uint8_t>(n), static_cast<std::int16_t>(pen)};
        };
        // On a terminal wider than the screen, EL also erases what is right of it, which
        // must end blank in the normal pen.
        const bool lineErasable = canEraseLine;
        if (lineErasable && erased != state.cleared) {
            if (lastWantedAs(row, erased, state.cleared) >= col) {
                const State rest{cost + TerminalWriter::eraseLineCost,
                                 addNode(state.node, step(PaintStep::eraseLine, 0)),
                                 -1,
                                 static_cast<std::int16_t>(pen),
                                 erased,
                                 !fullWidth && erased != outsideLook};
                expand(positionOf(row, col), rest);
            }
        }
        if (!caps.eraseChars || erased != wanted) continue;
        const int lastNeeded = lastNeededIn(cell, runStopOf(cell), state.cleared);
        if (lastNeeded < 0) continue;
        const int n = lastNeeded - col + 1;
        const PaintStep erasing = step(PaintStep::eraseChars, n);
        jump(CursorSpot{row, col, false}, pen, state.cleared, state.dirty,
             cost + TerminalWriter::eraseCharsCost(n), state.node,
             nextFrom(row, lastNeeded + 1, state.cleared), row, &erasing);
    }
}
