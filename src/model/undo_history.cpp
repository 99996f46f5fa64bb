#include "model/undo_history.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t rowCells = screenCols;

std::size_t cellCount(const WorkState& state) {
    return state.cells.size() / 2;
}

std::uint16_t rowCount(const WorkState& state) {
    return static_cast<std::uint16_t>(cellCount(state) / rowCells);
}

// A cell past the end of a state reads as 0: the step records it all the same.
Cell cellAt(const WorkState& state, std::size_t index) {
    if (index >= cellCount(state)) return 0;
    return makeCell(state.cells[index * 2], state.cells[index * 2 + 1]);
}

void setCellAt(WorkState& state, std::size_t index, Cell cell) {
    if (index >= cellCount(state)) return;
    state.cells[index * 2] = cellChar(cell);
    state.cells[index * 2 + 1] = cellAttr(cell);
}

// The cells of one row both states have that differ; a row that did not change is
// passed over whole.
template <typename Visit>
void forEachChangeInRow(const WorkState& before, const WorkState& after, std::size_t first,
                        Visit visit) {
    const std::uint8_t* was = before.cells.data() + first * 2;
    const std::uint8_t* now = after.cells.data() + first * 2;
    if (std::memcmp(was, now, rowCells * 2) == 0) return;
    // Four cells at a time: a typed key changes one of the 80.
    constexpr std::size_t group = 4;
    for (std::size_t col = 0; col < rowCells; col += group) {
        if (std::memcmp(was + col * 2, now + col * 2, group * 2) == 0) continue;
        for (std::size_t i = col; i < col + group; ++i) {
            const Cell a = makeCell(was[i * 2], was[i * 2 + 1]);
            const Cell b = makeCell(now[i * 2], now[i * 2 + 1]);
            if (a != b) visit(first + i, a, b);
        }
    }
}

// The cells of rows that differ between two states; every cell of rows only one of them
// has.
template <typename Visit>
void forEachChange(const WorkState& before, const WorkState& after, RowSpan rows, Visit visit) {
    const int common = static_cast<int>(std::min(rowCount(before), rowCount(after)));
    const int all = static_cast<int>(std::max(rowCount(before), rowCount(after)));
    rows.add({common, all});
    rows = rows.within(all);
    for (int row = rows.first; row < rows.end; ++row) {
        const std::size_t first = static_cast<std::size_t>(row) * rowCells;
        if (row < common) {
            forEachChangeInRow(before, after, first, visit);
            continue;
        }
        for (std::size_t i = first; i < first + rowCells; ++i) {
            visit(i, cellAt(before, i), cellAt(after, i));
        }
    }
}

}  // namespace

void* CountingResource::do_allocate(std::size_t bytes, std::size_t alignment) {
    void* p = std::pmr::new_delete_resource()->allocate(bytes, alignment);
    // Counted after the allocation, so one that throws leaves the count as it was.
    bytesHeld += bytes;
    bytesPeak = std::max(bytesPeak, bytesHeld);
    return p;
}

void CountingResource::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    bytesHeld -= bytes;
}

bool CountingResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    // Equal only to itself: memory taken through one counter must be given back through the same
    // one, or both counts go wrong.
    return this == &other;
}

UndoHistory::UndoHistory(std::size_t limit) : byteLimit(limit) {}

UndoHistory::StepSide UndoHistory::sideOf(const WorkState& state) {
    return {state.cursor, state.blank, state.inputFieldColor,
            static_cast<std::uint16_t>(state.viewTop), rowCount(state)};
}

void UndoHistory::putSide(WorkState& state, const StepSide& side) {
    state.cells.resize(std::size_t{side.rows} * rowCells * 2);
    state.blank = side.blank;
    state.inputFieldColor = side.field;
    state.cursor = side.cursor;
    state.viewTop = side.view;
}

void UndoHistory::record(const WorkState& before, const WorkState& after, int paste, RowSpan rows) {
    // Only a step of this very paste is joined: its first keys may have changed nothing.
    const bool joining = paste != 0 && paste == openPaste && done > 0 && done == steps.size() &&
                         steps.back().paste == paste;
    openPaste = paste;
    std::size_t count = 0;
    RowSpan changed;  // the rows the changes are in, for the second pass
    forEachChange(before, after, rows, [&](std::size_t i, Cell, Cell) {
        ++count;
        const int row = static_cast<int>(i / rowCells);
        changed.add({row, row + 1});
    });
    const bool same = count == 0 && before.blank == after.blank &&
                      before.inputFieldColor == after.inputFieldColor;
    if (same) return;
    dropRedoChain();
    if (!joining) {
        if (!makeRoomFor(count)) return;
        const bool originChanged = before.origin != after.origin;
        steps.push_back(Step{sideOf(before), sideOf(after), 0, paste, originChanged});
        if (originChanged) {
            origins.push_back(OriginChange{std::pmr::string(before.origin, &memory),
                                           std::pmr::string(after.origin, &memory)});
            ++originsDone;
        }
    }
    Step& step = steps.back();
    step.after = sideOf(after);
    addChanges(before, after, changed, step, joining);
    if (!joining) ++done;
    dropOldestWhileOverLimit();
}

// A joined step keeps each cell's first before and takes its newest after; the cell
// appears once in the step either way.
void UndoHistory::addChanges(const WorkState& before, const WorkState& after, RowSpan rows,
                             Step& step, bool joining) {
    const std::size_t first = changes.size() - step.changeCount;
    forEachChange(before, after, rows, [&](std::size_t i, Cell was, Cell now) {
        if (joining) {
            auto known =
                std::find_if(changes.begin() + static_cast<std::ptrdiff_t>(first), changes.end(),
                             [i](const CellChange& c) { return c.index == i; });
            if (known != changes.end()) {
                known->after = now;
                return;
            }
        }
        changes.push_back(CellChange{static_cast<std::uint32_t>(i), was, now});
        ++step.changeCount;
    });
    changesDone = changes.size();
}

bool UndoHistory::undo(WorkState& state) {
    openPaste = 0;
    if (done == 0) return false;
    const Step& step = steps[done - 1];
    const std::size_t first = changesDone - step.changeCount;
    putSide(state, step.before);
    for (std::size_t i = first; i < changesDone; ++i)
        setCellAt(state, changes[i].index, changes[i].before);
    if (step.originChanged) state.origin = origins[--originsDone].before;
    changesDone = first;
    --done;
    return true;
}

bool UndoHistory::redo(WorkState& state) {
    openPaste = 0;
    if (done == steps.size()) return false;
    const Step& step = steps[done];
    const std::size_t end = changesDone + step.changeCount;
    putSide(state, step.after);
    for (std::size_t i = changesDone; i < end; ++i)
        setCellAt(state, changes[i].index, changes[i].after);
    if (step.originChanged) state.origin = origins[originsDone++].after;
    changesDone = end;
    ++done;
    return true;
}

void UndoHistory::clear() {
    steps.clear();
    changes.clear();
    origins.clear();
    steps.shrink_to_fit();
    changes.shrink_to_fit();
    origins.shrink_to_fit();
    done = 0;
    changesDone = 0;
    originsDone = 0;
    openPaste = 0;
    memory.resetPeak();
}

void UndoHistory::dropRedoChain() {
    while (steps.size() > done) steps.pop_back();
    changes.resize(changesDone);
    origins.resize(originsDone);
}

void UndoHistory::dropOldest() {
    for (std::uint32_t i = 0; i < steps.front().changeCount; ++i) changes.pop_front();
    changesDone -= steps.front().changeCount;
    if (steps.front().originChanged) {
        origins.pop_front();
        --originsDone;
    }
    steps.pop_front();
    --done;
}

// The newest step always stays, whatever its size.
void UndoHistory::dropOldestWhileOverLimit() {
    while (memory.held() > byteLimit && steps.size() > 1) dropOldest();
}

// Before a step of many changes: the oldest steps go until it fits within the hard
// limit. False, with the history emptied, when it cannot fit even alone.
bool UndoHistory::makeRoomFor(std::size_t changeCount) {
    // The containers grow in blocks: a little more than the changes themselves.
    const std::size_t needed = changeCount * sizeof(CellChange) * 9 / 8 + 4096;
    if (needed > hardByteLimit) {
        clear();
        return false;
    }
    while (!steps.empty() && memory.held() + needed > hardByteLimit) dropOldest();
    return true;
}
