// The undo history: one step per user action, each holding only what the action
// changed, kept within a fixed number of bytes by dropping the oldest steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <string>
#include <vector>

#include "console/cell.h"
#include "model/row_span.h"

// What an undo puts back: every row of the document as the user sees it (display
// layout, 160 bytes a row; one screen unless told otherwise), the view onto it, the
// blank Cell, the input-field colour and the cursor; and, for a step that changed it
// (a read), what the work belongs to: a text the editor makes and reads back (the file
// name, the screen image of the work), compared here only as a whole.
struct WorkState {
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(screenBytes);
    int viewTop = 0;
    Cell blank = 0;
    std::uint16_t inputFieldColor = 0;
    CursorPos cursor = 0;
    std::string origin;
};

// Counts the bytes the history's containers hold, as they ask for them.
class CountingResource : public std::pmr::memory_resource {
  public:
    std::size_t held() const { return bytesHeld; }
    std::size_t peak() const { return bytesPeak; }
    void resetPeak() { bytesPeak = bytesHeld; }

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

    std::size_t bytesHeld = 0;
    std::size_t bytesPeak = 0;
};

class UndoHistory {
  public:
    // Well over 10 000 typed characters fit, and the largest step of a screen (every
    // cell changed) fits on top of a full history without passing 1 000 000 bytes. A
    // larger step first makes room by dropping the oldest ones; one that cannot fit
    // even alone (every cell of a document of well over 1000 rows) is not kept, and
    // nothing before it can be undone.
    static constexpr std::size_t defaultByteLimit = 900'000;
    static constexpr std::size_t hardByteLimit = 1'000'000;

    explicit UndoHistory(std::size_t limit = defaultByteLimit);
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Stores the step from before to after; nothing when the two are equal apart from
    // the cursor. A new step drops the steps that were undone. A step with the same
    // nonzero paste number as the step before it joins that step, so one paste is undone
    // at once. Only the rows in rows are compared: the caller knows the rest are the same
    // in both (rows only one of the two has are always taken).
    void record(const WorkState& before, const WorkState& after, int paste,
                RowSpan rows = RowSpan::all());
    // Puts the state back as it was before the last step; false when no step is left.
    bool undo(WorkState& state);
    // Applies the step last undone again; false when there is none.
    bool redo(WorkState& state);

    void clear();
    std::size_t undoSteps() const { return done; }
    std::size_t redoSteps() const { return steps.size() - done; }
    // Bytes the history holds now, and the most it has held since it was made or cleared.
    std::size_t bytesHeld() const { return memory.held(); }
    std::size_t peakBytes() const { return memory.peak(); }

  private:
    struct CellChange {
        std::uint32_t index;  // document row * 80 + column
        Cell before;
        Cell after;
    };
    // What a step puts back besides the cells, as it stood before the step and after.
    struct StepSide {
        CursorPos cursor;
        Cell blank;
        std::uint16_t field;
        std::uint16_t view;  // the view's first document row
        std::uint16_t rows;  // the document's height
    };
    struct Step {
        StepSide before;
        StepSide after;
        std::uint32_t changeCount;
        int paste;
        bool originChanged;  // the step has its entry in origins
    };
    static StepSide sideOf(const WorkState& state);
    // The document's height and the rest of a side; the cells are the caller's.
    static void putSide(WorkState& state, const StepSide& side);
    struct OriginChange {
        std::pmr::string before;
        std::pmr::string after;
    };

    void dropRedoChain();
    void dropOldestWhileOverLimit();
    void dropOldest();
    bool makeRoomFor(std::size_t changeCount);
    void addChanges(const WorkState& before, const WorkState& after, RowSpan rows, Step& step,
                    bool joining);

    CountingResource memory;  // declared first: the containers below allocate from it
    std::size_t byteLimit;
    std::pmr::deque<Step> steps{&memory};
    std::pmr::deque<CellChange> changes{&memory};    // the steps' changes, in step order
    std::pmr::deque<OriginChange> origins{&memory};  // for the steps that changed it
    std::size_t originsDone = 0;                     // entries of the steps applied
    std::size_t done = 0;                            // steps applied (the rest were undone)
    std::size_t changesDone = 0;                     // changes that belong to those steps
    int openPaste = 0;  // the paste the last action belonged to, 0 for none
};
