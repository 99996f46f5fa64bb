// The undo history's memory: what it holds is counted as its containers ask for it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "app/undo_steps.h"
#include "scenario.h"

namespace {

constexpr std::size_t oneMegabyte = 1'000'000;

// Bytes the allocator has handed out and not yet been given back.
std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

TEST(UndoMemory, TwentyThousandTypedKeysAreKeptWithinAMegabyte) {
    // The letters cycle, so each key changes a cell (the last ones all column 79's).
    constexpr int typed = 20'000;
    std::string letters;
    for (int i = 0; i < typed; ++i) letters += static_cast<char>('a' + i % 26);
    const std::size_t heapBefore = heapInUse();
    Scenario s;
    s.skipTitle().type(letters);
    for (int i = 0; i < typed; ++i) s.keys({keys::altBackspace});
    s.keys({keys::altBackspace});
    s.run();
    [[maybe_unused]] const std::size_t heapGrowth = heapInUse() - heapBefore;
    EXPECT_EQ(s.host.beeps.size(), 1u) << "every step was kept and undone";
    EXPECT_EQ(Scenario::rowText(0), std::string(80, ' '));
    EXPECT_EQ(Scenario::cursorCol(), 0);
    EXPECT_EQ(undoHistory.redoSteps(), static_cast<std::size_t>(typed));
    EXPECT_LE(undoHistory.peakBytes(), oneMegabyte);
#ifndef __SANITIZE_ADDRESS__
    // The history's own count agrees with the heap: what the allocator still holds after
    // the run, the history among it (the sanitizer's allocator keeps no such figures).
    EXPECT_LE(heapGrowth, oneMegabyte);
    EXPECT_GE(heapGrowth + 64 * 1024, undoHistory.peakBytes());
#endif
}

// A state whose every cell is the one Cell: a screen, or a document of rows rows.
WorkState filled(Cell cell, int rows = 25) {
    WorkState state;
    state.cells = std::vector<std::uint8_t>(std::size_t(rows) * 160);
    for (std::size_t i = 0; i < state.cells.size(); i += 2) {
        state.cells[i] = cellChar(cell);
        state.cells[i + 1] = cellAttr(cell);
    }
    return state;
}

TEST(UndoMemory, TheOldestStepsGoWhenTheLimitIsReached) {
    // 300 steps that each change every cell: far more than a megabyte as whole changes.
    UndoHistory history;
    constexpr int steps = 300;
    for (int i = 0; i < steps; ++i) {
        history.record(filled(static_cast<Cell>(0x0700 + i)),
                       filled(static_cast<Cell>(0x0700 + i + 1)), 0);
    }
    EXPECT_LE(history.peakBytes(), oneMegabyte);
    const std::size_t kept = history.undoSteps();
    EXPECT_LT(kept, static_cast<std::size_t>(steps));
    EXPECT_GT(kept, 50u);
    // Undoing all that is kept leads back to the state before the oldest kept step.
    WorkState state = filled(static_cast<Cell>(0x0700 + steps));
    while (history.undo(state)) {
    }
    EXPECT_EQ(state.cells, filled(static_cast<Cell>(0x0700 + steps - kept)).cells);
    EXPECT_EQ(history.redoSteps(), kept);
}

TEST(UndoMemory, AStepOfATallDocumentMakesRoomOrIsNotKept) {
    UndoHistory history;
    for (int i = 0; i < 300; ++i) {
        history.record(filled(Cell(0x0700 + i)), filled(Cell(0x0700 + i + 1)), 0);
    }
    // Every cell of 1000 rows: the oldest steps go so that it fits, and it undoes.
    history.record(filled(0x0741, 1000), filled(0x0742, 1000), 0);
    EXPECT_LE(history.peakBytes(), oneMegabyte);
    WorkState state = filled(0x0742, 1000);
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state.cells, filled(0x0741, 1000).cells);
    ASSERT_TRUE(history.redo(state));

    // Every cell of 2000 rows cannot fit even alone: nothing is kept.
    history.record(filled(0x0741, 2000), filled(0x0742, 2000), 0);
    EXPECT_LE(history.peakBytes(), oneMegabyte);
    EXPECT_EQ(history.undoSteps(), 0u);
    EXPECT_EQ(history.redoSteps(), 0u);
}

// Rows added or taken away are undone and redone with the height.
TEST(UndoMemory, AStepThatChangesTheHeightPutsItBack) {
    UndoHistory history;
    history.record(filled(0x0720, 25), filled(0x0720, 27), 0);
    history.record(filled(0x0720, 27), filled(0x0741, 26), 0);
    WorkState state = filled(0x0741, 26);
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state.cells, filled(0x0720, 27).cells);
    ASSERT_TRUE(history.undo(state));
    EXPECT_EQ(state.cells, filled(0x0720, 25).cells);
    ASSERT_TRUE(history.redo(state));
    ASSERT_TRUE(history.redo(state));
    EXPECT_EQ(state.cells, filled(0x0741, 26).cells);
}

}  // namespace
