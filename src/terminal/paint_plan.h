// The cheapest way to bring the terminal from the frame it shows to the next one: which
// cells to write, in which pen, where to move, where to erase a run of blanks (EL, ECH)
// or repeat a character (REP). A search over the cells in screen order, each state
// being where the cursor is and which pen is set; the cells in the terminal's current
// pen may go first when that is cheaper. Every step is priced by the writer, in bytes.
// Only the rows that change are searched, so the work follows what changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/cell.h"
#include "terminal/terminal_writer.h"

struct PaintStep {
    // wrap: the glyph after it goes to the start of the row by the terminal's own wrap.
    enum Kind : std::uint8_t { move, wrap, glyph, repeat, eraseLine, eraseChars };
    Kind kind;
    std::uint8_t row;
    std::uint8_t col;
    std::uint8_t count;  // repeat: copies in all; eraseChars: cells
    std::int16_t pen;    // set before a glyph, repeat or erase
};

// The two frames, as looks (TerminalWriter::look), and the next one's cells.
struct FramePair {
    std::array<std::uint32_t, screenRows * screenCols> shown;
    std::array<std::uint32_t, screenRows * screenCols> wanted;
    const std::uint8_t* memory;  // the next frame: character, attribute per cell
    // The rows that may differ; the others are the same in both frames.
    std::array<std::uint8_t, screenRows> rowsToCompare;
    bool cursorVisible;
    int cursorRow;
    int cursorCol;
};

class PaintPlanner {
  public:
    // The steps, in order; the final cursor move included. Keeps its working memory
    // from one frame to the next.
    const std::vector<PaintStep>& plan(const FramePair& frames, const TerminalWriter& writer);

  private:
    static constexpr int rows = screenRows;
    static constexpr int cols = screenCols;
    static constexpr int cellCount = rows * cols;
    // Positions in a row: before each column, and after the last.
    static constexpr int rowSpan = cols + 1;
    static constexpr int positionCount = rows * rowSpan;
    // No move costs more than ESC [ 25 ; 80 H: rewriting more unchanged cells never pays.
    static constexpr int longestRewrite = 8;
    // The cheapest states kept at a position (fewer when most of the screen changes);
    // the rest almost never lead to a cheaper frame.
    static constexpr std::size_t keptStates = 6;
    static constexpr std::size_t keptStatesWhole = 4;
    // At most this many pens are painted one after another, in a frame that changes at
    // most this many cells (a whole new screen gains next to nothing from it).
    static constexpr std::size_t maxPenGroups = 4;
    static constexpr int groupedCells = 1000;
    static int positionOf(int row, int col) { return row * rowSpan + col; }

    struct Start {
        CursorSpot spot;
        int pen;
        int cost;
        int node;
    };
    struct State {
        int cost;
        int node;
        int next;  // the next state at the same position, or -1
        std::int16_t pen;
        std::uint32_t cleared;  // the look of the erased rest of the row, or notCleared
        // On a terminal wider than the screen, an erase has left the row's part right of
        // the screen in another look: to be erased in the normal pen before leaving it.
        bool dirty;
    };
    static constexpr std::uint32_t notCleared = TerminalWriter::unknownLook;
    struct Node {
        int prev;
        PaintStep step;
    };

    // One search: the cells `needed` marks, from the starts; untouchable cells are left
    // as they are. Returns the ends (cursor, pen, cost, node), kept until the next search.
    const std::vector<Start>& search(const std::vector<Start>& starts, bool erase);
    void prepareRows();
    void add(int position, int pen, std::uint32_t cleared, bool dirty, int cost, int prev,
             const PaintStep* step, const PaintStep* before = nullptr);
    int addNode(int prev, PaintStep step);
    void jump(CursorSpot from, int pen, std::uint32_t cleared, bool dirty, int cost, int node,
              int target, int clearedRow, const PaintStep* before = nullptr);
    // Whether a glyph written with the cursor at from goes to the start of row by itself.
    bool wraps(CursorSpot from, int row) const;
    void expand(int position, const State& state);
    void expandAll(int position);
    void writeCell(int cell, const State& state, int position);
    void eraseFrom(int cell, const State& state);
    int blankPens(int cell, int pen, int* pens) const;
    int lastNeededIn(int cell, int end, std::uint32_t cleared) const;
    int lastWantedAs(int row, std::uint32_t look, std::uint32_t cleared);
    int lastNeededAs(int row, std::uint32_t look) const;
    // Where the run of equal looks from the cell ends, cut at a cell not to be touched.
    int runStopOf(int cell) const {
        const auto c = static_cast<std::size_t>(cell);
        return rowUntouchable[static_cast<std::size_t>(cell / cols)] != 0 ? runStop[c] : runEnd[c];
    }
    int nextFrom(int row, int col, std::uint32_t cleared);
    bool isNeeded(int cell, std::uint32_t cleared) const {
        return cleared == notCleared ? needed[static_cast<std::size_t>(cell)] != 0
                                     : frame->wanted[static_cast<std::size_t>(cell)] != cleared;
    }
    int penCost(int from, int to) const { return writer->penCost(from, to); }
    int finish(const std::vector<Start>& ends, int& node) const;
    void tryOrder(const std::vector<int>& order, const std::vector<Start>& start, int& best,
                  int& bestNode);
    void prepareChangedRow(int row);

    // Calls visit with each cell that changes in this frame.
    template <typename Visit>
    void forChanged(Visit visit) const {
        for (std::int16_t cell : changedCells) visit(static_cast<std::size_t>(cell));
    }

    const FramePair* frame = nullptr;
    const TerminalWriter* writer = nullptr;
    bool canEraseLine = false;
    bool fullWidth = true;  // the terminal has no columns right of the screen
    std::uint32_t outsideLook = 0;
    bool eraseAllowed = false;
    std::size_t statesKept = keptStates;
    std::array<std::uint8_t, screenRows * screenCols> changed{};
    std::array<std::uint8_t, screenRows * screenCols> done{};  // painted in an order so far
    std::array<std::uint8_t, screenRows * screenCols> needed{};
    std::array<std::uint8_t, screenRows * screenCols> untouchable{};
    // Per frame, the changed cells and the rows that have them; per search, the rows with
    // cells to paint, the next cell to paint from each cell of those, the first from each
    // row on.
    std::vector<std::int16_t> changedCells;  // in screen order
    std::vector<std::int8_t> changedRows;
    // Each row's changed cells in changedCells: [rowChangedBegin, rowChangedEnd).
    std::array<std::int16_t, screenRows> rowChangedBegin{};
    std::array<std::int16_t, screenRows> rowChangedEnd{};
    std::array<std::uint8_t, screenRows> rowNeeded{};
    std::array<std::uint8_t, screenRows> rowFrom{};  // the first column searched
    // The last column with a cell to paint; past it nothing more in the row is.
    std::array<std::uint8_t, screenRows> lastNeededCol{};
    std::array<std::uint8_t, screenRows> rowUntouchable{};  // a cell not to be touched
    std::array<std::int16_t, screenRows * screenCols> nextNeeded{};
    std::array<std::int16_t, screenRows + 1> firstNeeded{};
    std::array<std::uint8_t, screenRows * screenCols>
        runEnd{};  // column after the run of equal looks
    std::array<std::int16_t, screenRows * screenCols>
        nextInk{};  // next cell along that is no blank
    // Per search: where the run of equal looks from a cell ends, cut at a cell not to be
    // touched (in rows that have one: elsewhere runEnd), and the column of its last cell
    // that needs painting (-1 for none; up to the row's last such cell).
    std::array<std::uint8_t, screenRows * screenCols> runStop{};
    std::array<std::int8_t, screenRows * screenCols> lastNeededInRun{};
    struct ErasedLook {
        std::uint32_t look;
        int lastNeeded;  // unknownColumn until asked for
        int lastWanted;
    };
    static constexpr int unknownColumn = -2;
    int erasedRow = -1;
    std::vector<ErasedLook> erasedLooks;
    // The first state at each position, where the position's bit in `occupied` is set.
    std::array<int, positionCount> heads{};
    std::array<std::uint64_t, (positionCount + 63) / 64> occupied{};
    std::vector<State> states;
    std::vector<State> atPosition;
    std::vector<Node> nodes;
    std::vector<Start> ends;
    std::vector<Start> orderFrom;
    std::vector<Start> startStates;
    std::vector<int> penOrder;
    std::vector<PaintStep> steps;
};
