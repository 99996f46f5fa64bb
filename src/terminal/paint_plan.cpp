#include "terminal/paint_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Returns an index, not a pointer, because a growing vector may move its nodes. A prev of -1 marks
// the beginning of a path.
int PaintPlanner::addNode(int prev, PaintStep step) {
    nodes.push_back({prev, step});
    return static_cast<int>(nodes.size()) - 1;
}

// A state at a position, kept when it is the first or the cheapest with its pen and
// erased row there; its node (prev, then before if any, then step) is made only then.
void PaintPlanner::add(int position, int pen, std::uint32_t cleared, bool dirty, int cost, int prev,
                       const PaintStep* step, const PaintStep* before) {
    const auto p = static_cast<std::size_t>(position);
    int& head = heads[p];
    const std::uint64_t bit = std::uint64_t{1} << (p % 64);
    if ((occupied[p / 64] & bit) == 0) {
        occupied[p / 64] |= bit;
        head = -1;
    }
    State* found = nullptr;
    for (int s = head; s >= 0; s = states[static_cast<std::size_t>(s)].next) {
        State& state = states[static_cast<std::size_t>(s)];
        if (state.pen == pen && state.cleared == cleared && state.dirty == dirty) {
            if (cost >= state.cost) return;
            found = &state;
            break;
        }
    }
    int node = prev;
    if (before != nullptr) node = addNode(node, *before);
    if (step != nullptr) node = addNode(node, *step);
    if (found != nullptr) {
        found->cost = cost;
        found->node = node;
        return;
    }
    states.push_back({cost, node, head, static_cast<std::int16_t>(pen), cleared, dirty});
    head = static_cast<int>(states.size()) - 1;
}

int PaintPlanner::nextFrom(int row, int col, std::uint32_t cleared) {
    if (col < cols && cleared != notCleared) {
        for (int c = col; c < cols; ++c) {
            const int cell = row * cols + c;
            if (frame->wanted[static_cast<std::size_t>(cell)] != cleared) return cell;
        }
        col = cols;
    }
    const auto r = static_cast<std::size_t>(row);
    if (col >= cols || rowNeeded[r] == 0 || col > lastNeededCol[r]) return firstNeeded[r + 1];
    return nextNeeded[static_cast<std::size_t>(row * cols + col)];
}

// Moves the cursor to the cell target, or to one of the few unchanged cells before it in
// its row, to write them again on the way.
void PaintPlanner::jump(CursorSpot from, int pen, std::uint32_t cleared, bool dirty, int cost,
                        int node, int target, int clearedRow, const PaintStep* before) {
    if (dirty && (target < 0 || target / cols != clearedRow)) {
        // Erase right of the screen in the normal pen before leaving the row.
        if (before != nullptr) node = addNode(node, *before);
        const auto row = static_cast<std::uint8_t>(clearedRow);
        cost += writer->moveCost(from, clearedRow, cols) + penCost(pen, TerminalWriter::plainPen) +
                TerminalWriter::eraseLineCost;
        node = addNode(node, {PaintStep::move, row, cols, 0, static_cast<std::int16_t>(pen)});
        node = addNode(node, {PaintStep::eraseLine, row, cols, 0, TerminalWriter::plainPen});
        jump(CursorSpot{clearedRow, cols, false}, TerminalWriter::plainPen, notCleared, false, cost,
             node, target, clearedRow);
        return;
    }
    if (target < 0) {
        if (before != nullptr) node = addNode(node, *before);
        ends.push_back({from, pen, cost, node});
        return;
    }
    const int row = target / cols;
    const int col = target % cols;
    const std::uint32_t keep = row == clearedRow ? cleared : notCleared;
    // Writing back cells again costs at least back bytes: only worth it when the move to
    // them saves more.
    const int direct = writer->moveCost(from, row, col);
    for (int back = 0; back <= longestRewrite && back < std::max(direct, 1) && col - back >= 0;
         ++back) {
        const int land = col - back;
        int move = direct;
        if (back > 0) {
            const int cell = row * cols + land;
            if (untouchable[static_cast<std::size_t>(cell)] != 0 || isNeeded(cell, keep)) break;
            if (from.known() && !from.pending && from.row == row && land <= from.col) break;
            move = writer->moveCost(from, row, land);
        }
        if (land == 0 && wraps(from, row)) {
            // The glyph written at the start of the row goes there by itself.
            const PaintStep wrapping{PaintStep::wrap, static_cast<std::uint8_t>(row), 0, 0,
                                     static_cast<std::int16_t>(pen)};
            State wrapped{};
            wrapped.cost = cost;
            wrapped.node = addNode(before != nullptr ? addNode(node, *before) : node, wrapping);
            wrapped.next = -1;
            wrapped.pen = static_cast<std::int16_t>(pen);
            wrapped.cleared = keep;
            wrapped.dirty = dirty && row == clearedRow;
            writeCell(row * cols, wrapped, positionOf(row, 0));
        }
        if (back > 0 && move + back >= direct) continue;
        const PaintStep step{PaintStep::move, static_cast<std::uint8_t>(row),
                             static_cast<std::uint8_t>(land), 0, static_cast<std::int16_t>(pen)};
        add(positionOf(row, land), pen, keep, dirty && row == clearedRow, cost + move, node, &step,
            before);
    }
}

bool PaintPlanner::wraps(CursorSpot from, int row) const {
    return from.pending && from.row + 1 == row && writer->caps().autoWrap && row < writer->rows();
}

// Tries the ways on from one state. A cell that needs painting can't be skipped, so jump() is used
// just when this one doesn't. The state must not be a reference into states, which add() may
// reallocate.
void PaintPlanner::expand(int position, const State& state) {
    const int row = position / rowSpan;
    const int col = position % rowSpan;
    // The position after the last column is no cell; the writer tells where the cursor really is
    // after a write there.
    if (col == cols) {
        jump(writer->after(row, cols - 1), state.pen, state.cleared, state.dirty, state.cost,
             state.node, nextFrom(row, cols, state.cleared), row);
        return;
    }
    const int cell = row * cols + col;
    const bool here = isNeeded(cell, state.cleared);
    const int next = here ? cell : nextFrom(row, col + 1, state.cleared);
    if (!here) {
        jump(CursorSpot{row, col, false}, state.pen, state.cleared, state.dirty, state.cost,
             state.node, next, row);
    }
    // Comes after the jump, so an untouchable cell can still be passed over, though not written or
    // erased from.
    if (untouchable[static_cast<std::size_t>(cell)] != 0) return;
    const bool inRow = next >= 0 && next / cols == row;
    // An unchanged cell is rewritten when the next one to paint is near: from column 10, one at
    // column 18 qualifies and one at column 19 doesn't.
    if (here || (inRow && next - cell <= longestRewrite)) writeCell(cell, state, position);
    if (eraseAllowed && (here || inRow)) eraseFrom(cell, state);
}

// Prepares the rows with cells to paint for a search: each is searched from a little
// before its first such cell (no rewrite reaches further back), and only from there to
// its last such cell does it need the next cell to paint and the last one in each run
// of equal looks; where the row has cells not to be touched, the runs are cut at them.
void PaintPlanner::prepareRows() {
    // The first cell to paint from a row on is read only after the rows with cells
    // changed, and at the top.
    int next = -1;
    for (auto changedRow = changedRows.rbegin(); changedRow != changedRows.rend(); ++changedRow) {
        const int row = *changedRow;
        const auto r = static_cast<std::size_t>(row);
        firstNeeded[r + 1] = static_cast<std::int16_t>(next);
        rowNeeded[r] = 0;
        rowUntouchable[r] = 0;
        int first = -1;
        int last = -1;
        for (int i = rowChangedBegin[r]; i < rowChangedEnd[r]; ++i) {
            const auto cell = static_cast<std::size_t>(changedCells[static_cast<std::size_t>(i)]);
            if (needed[cell] != 0) {
                if (first < 0) first = static_cast<int>(cell) - row * cols;
                last = static_cast<int>(cell) - row * cols;
            }
            rowUntouchable[r] |= untouchable[cell];
        }
        if (first >= 0) {
            const int from = std::max(0, first - longestRewrite);
            rowNeeded[r] = 1;
            rowFrom[r] = static_cast<std::uint8_t>(from);
            lastNeededCol[r] = static_cast<std::uint8_t>(last);
            if (rowUntouchable[r] != 0) {
                int untouched = cols;  // the nearest untouchable column at or after this one
                for (int col = cols - 1; col >= from; --col) {
                    const auto cell = static_cast<std::size_t>(row * cols + col);
                    if (untouchable[cell] != 0) untouched = col;
                    runStop[cell] =
                        static_cast<std::uint8_t>(std::min<int>(runEnd[cell], untouched));
                }
            }
            int lastInRun = -1;  // of the cell to the right
            for (int col = last; col >= from; --col) {
                const auto cell = static_cast<std::size_t>(row * cols + col);
                if (needed[cell] != 0) next = static_cast<int>(cell);
                nextNeeded[cell] = static_cast<std::int16_t>(next);
                const int stop = runStopOf(static_cast<int>(cell));
                int lastHere = col + 1 < stop ? lastInRun : -1;
                if (lastHere < 0 && col < stop && needed[cell] != 0) lastHere = col;
                lastNeededInRun[cell] = static_cast<std::int8_t>(lastHere);
                lastInRun = lastHere;
            }
        }
    }
    firstNeeded[0] = static_cast<std::int16_t>(next);
}

const std::vector<PaintPlanner::Start>& PaintPlanner::search(const std::vector<Start>& starts,
                                                             bool erase) {
    eraseAllowed = erase;
    prepareRows();
    occupied.fill(0);
    erasedRow = -1;
    states.clear();
    ends.clear();
    const int first = firstNeeded[0];
    for (const Start& start : starts) {
        jump(start.spot, start.pen, notCleared, false, start.cost, start.node, first, -1);
        const CursorSpot& at = start.spot;
        // Writing on from where the cursor stands, in a row with cells to paint.
        if (at.known() && !at.pending && at.row < rows && at.col < cols &&
            rowNeeded[static_cast<std::size_t>(at.row)] != 0 &&
            at.col >= rowFrom[static_cast<std::size_t>(at.row)] &&
            (first < 0 || first >= at.row * cols + at.col)) {
            add(positionOf(at.row, at.col), start.pen, notCleared, false, start.cost, start.node,
                nullptr);
        }
    }
    // The positions holding states, in order; every step leads further on.
    int expanded = -1;
    for (std::size_t word = 0; word < occupied.size(); ++word) {
        while (occupied[word] != 0) {
            const int position = static_cast<int>(word * 64) + std::countr_zero(occupied[word]);
            occupied[word] &= occupied[word] - 1;
            const auto r = static_cast<std::size_t>(position / rowSpan);
            if (position <= expanded || rowNeeded[r] == 0 || position % rowSpan < rowFrom[r])
                continue;
            expanded = position;
            expandAll(position);
        }
    }
    return ends;
}

// Expands the cheapest states at a position, but for those another one reaches by a pen
// change at no more cost.
void PaintPlanner::expandAll(int position) {
    atPosition.clear();
    for (int s = heads[static_cast<std::size_t>(position)]; s >= 0;
         s = states[static_cast<std::size_t>(s)].next) {
        atPosition.push_back(states[static_cast<std::size_t>(s)]);
    }
    std::sort(atPosition.begin(), atPosition.end(),
              [](const State& a, const State& b) { return a.cost < b.cost; });
    std::size_t kept = 0;
    for (const State& state : atPosition) {
        bool dominated = false;
        for (std::size_t k = 0; k < kept && !dominated; ++k) {
            const State& other = atPosition[k];
            dominated = other.cleared == state.cleared && other.dirty == state.dirty &&
                        other.cost + penCost(other.pen, state.pen) <= state.cost;
        }
        if (!dominated) atPosition[kept++] = state;
    }
    atPosition.resize(std::min(kept, statesKept));
    for (const State& state : atPosition) expand(position, state);
}

// Paints the changed cells of each pen in the order in turn (each in screen order, no
// erases), then the rest; keeps the way when it is cheaper than best.
void PaintPlanner::tryOrder(const std::vector<int>& order, const std::vector<Start>& start,
                            int& best, int& bestNode) {
    forChanged([&](std::size_t cell) { done[cell] = 0; });
    std::vector<Start>& from = orderFrom;
    from = start;
    bool anyDone = false;
    for (int pen : order) {
        bool some = false;
        forChanged([&](std::size_t cell) {
            needed[cell] = changed[cell] != 0 && done[cell] == 0 &&
                           writer->look(frame->memory[cell * 2], pen) == frame->wanted[cell];
            untouchable[cell] = changed[cell] != 0 && done[cell] == 0 && needed[cell] == 0;
            some = some || needed[cell] != 0;
        });
        if (!some) continue;
        from = search(from, false);
        forChanged([&](std::size_t cell) { done[cell] |= needed[cell]; });
        anyDone = true;
    }
    // Nothing went first: the same as screen order, already tried.
    if (!anyDone) return;
    bool rest = false;
    forChanged([&](std::size_t cell) {
        needed[cell] = changed[cell] != 0 && done[cell] == 0;
        rest = rest || needed[cell] != 0;
        untouchable[cell] = 0;
    });
    int node = -1;
    const int cost = finish(rest ? search(from, true) : from, node);
    if (cost >= 0 && cost < best) {
        best = cost;
        bestNode = node;
    }
}

// The way to the final cursor counts too, so a dearer end nearer to it can win. With no ends it
// returns -1 and leaves node alone.
int PaintPlanner::finish(const std::vector<Start>& found, int& node) const {
    int best = -1;
    for (const Start& end : found) {
        int cost = end.cost;
        if (frame->cursorVisible)
            cost += writer->moveCost(end.spot, frame->cursorRow, frame->cursorCol);
        if (best < 0 || cost < best) {
            best = cost;
            node = end.node;
        }
    }
    return best;
}

// Marks a row's changed cells and, from a little before the first (nothing before it
// is looked at), the next cell along that is no blank and where each run of equal looks
// ends.
void PaintPlanner::prepareChangedRow(int row) {
    const auto r = static_cast<std::size_t>(row);
    rowChangedBegin[r] = static_cast<std::int16_t>(changedCells.size());
    rowChangedEnd[r] = rowChangedBegin[r];
    if (frame->rowsToCompare[r] == 0) return;
    const std::size_t from = r * cols;
    std::memset(changed.data() + from, 0, cols);
    std::memset(needed.data() + from, 0, cols);
    std::memset(untouchable.data() + from, 0, cols);
    // Four cells at a time: most of a row is as it was.
    for (std::size_t c = from; c < from + cols; c += 4) {
        if (std::memcmp(frame->shown.data() + c, frame->wanted.data() + c, 16) == 0) continue;
        for (std::size_t k = c; k < c + 4; ++k) {
            if (frame->shown[k] == frame->wanted[k]) continue;
            changed[k] = needed[k] = 1;
            changedCells.push_back(static_cast<std::int16_t>(k));
        }
    }
    rowChangedEnd[r] = static_cast<std::int16_t>(changedCells.size());
    if (rowChangedEnd[r] == rowChangedBegin[r]) return;
    changedRows.push_back(static_cast<std::int8_t>(row));
    const int first =
        changedCells[static_cast<std::size_t>(rowChangedBegin[r])] - row * cols - longestRewrite;
    int ink = -1;
    int end = cols;
    for (int col = cols - 1; col >= std::max(first, 0); --col) {
        const auto cell = static_cast<std::size_t>(row * cols + col);
        nextInk[cell] = static_cast<std::int16_t>(ink);
        if (!writer->isBlank(frame->memory[cell * 2])) ink = static_cast<int>(cell);
        if (col + 1 < cols && frame->wanted[cell + 1] != frame->wanted[cell]) end = col + 1;
        runEnd[cell] = static_cast<std::uint8_t>(end);
    }
}

const std::vector<PaintStep>& PaintPlanner::plan(const FramePair& frames,
                                                 const TerminalWriter& terminal) {
    frame = &frames;
    writer = &terminal;
    canEraseLine = terminal.caps().eraseLine;
    fullWidth = terminal.columns() == cols;
    outsideLook = terminal.look(' ', TerminalWriter::plainPen);
    nodes.clear();
    steps.clear();
    // Room for a whole-screen frame from the start, so the search never copies its states.
    nodes.reserve(16384);
    states.reserve(8192);
    // The rows that may differ are compared; the cells' marks in the others are left as
    // they are and never read.
    changedCells.clear();
    changedRows.clear();
    rowNeeded.fill(0);
    for (int row = 0; row < rows; ++row) prepareChangedRow(row);
    const auto changedCount = static_cast<int>(changedCells.size());
    const bool anyChange = changedCount > 0;
    statesKept = changedCount > groupedCells ? keptStatesWhole : keptStates;
    startStates.assign(1, Start{terminal.cursor(), terminal.pen(), 0, -1});
    const std::vector<Start>& start = startStates;
    int bestNode = -1;
    int best = 0;
    if (anyChange) {
        best = finish(search(start, true), bestNode);
        // The cells in the pen the terminal has first, then the rest; or each pen's cells
        // in turn, when only a few pens change (fields of alternating colours).
        std::vector<int>& order = penOrder;
        order.clear();
        if (terminal.pen() >= 0) order.push_back(terminal.pen());
        tryOrder(order, start, best, bestNode);
        const bool fromPen = !order.empty();
        bool unlisted = false;  // cells in none of the pens (blanks), painted last
        forChanged([&](std::size_t cell) {
            if (order.size() > maxPenGroups) return;
            bool listed = false;
            for (int pen : order) {
                listed =
                    listed || terminal.look(frames.memory[cell * 2], pen) == frames.wanted[cell];
            }
            if (listed) return;
            if (terminal.isBlank(frames.memory[cell * 2])) {
                unlisted = true;
            } else {
                order.push_back(frames.memory[cell * 2 + 1]);
            }
        });
        // The terminal's pen and one other, nothing after them: the same as the cells in
        // the terminal's pen first, already tried.
        const bool tried = fromPen && order.size() == 2 && !unlisted;
        if (!tried && order.size() >= 2 && order.size() <= maxPenGroups &&
            changedCount <= groupedCells) {
            tryOrder(order, start, best, bestNode);
        }
    }
    for (int node = bestNode; node >= 0; node = nodes[static_cast<std::size_t>(node)].prev) {
        steps.push_back(nodes[static_cast<std::size_t>(node)].step);
    }
    std::reverse(steps.begin(), steps.end());
    if (frames.cursorVisible) {
        steps.push_back({PaintStep::move, static_cast<std::uint8_t>(frames.cursorRow),
                         static_cast<std::uint8_t>(frames.cursorCol), 0, 0});
    }
    return steps;
}
