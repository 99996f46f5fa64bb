// What reaches the terminal when the screen changes: only the changed cells, a move
// only where the next cell is not under the terminal's cursor, a pen change only where
// the attribute differs.
#include "terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the painter's calls as short words: "@r,c" a move, ">c" a move along the
// row, "#aa" a pen, a glyph as itself, "cursor+" / "cursor-".
class RecordingSink : public CellSink {
  public:
    std::vector<std::string> calls;

    void moveTo(int row, int col) override {
        add("@" + std::to_string(row) + "," + std::to_string(col));
    }
    void moveAlongRow(int, int, int col) override { add(">" + std::to_string(col)); }
    void setAttribute(std::uint8_t attribute) override {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X", attribute);
        add(text);
    }
    void putGlyph(std::uint8_t character) override {
        add(std::string(1, static_cast<char>(character)));
    }
    void setCursorVisible(bool visible) override { add(visible ? "cursor+" : "cursor-"); }
    std::string take() {
        std::string joined;
        for (const std::string& call : calls) joined += (joined.empty() ? "" : " ") + call;
        calls.clear();
        return joined;
    }

  private:
    void add(std::string call) { calls.push_back(std::move(call)); }
};

struct PainterTest : ::testing::Test {
    TextScreen screen;
    FramePainter painter;
    RecordingSink sink;

    PainterTest() {
        for (int i = 0; i < screenRows * screenCols; ++i)
            set(i / screenCols, i % screenCols, ' ', 0x07);
        screen.row = screen.col = 0;
        painter.paint(screen, sink);
        sink.take();
    }
    void set(int row, int col, char c, std::uint8_t attribute) {
        const std::size_t at = static_cast<std::size_t>(row * screenCols + col) * 2;
        screen.memory[at] = static_cast<std::uint8_t>(c);
        screen.memory[at + 1] = attribute;
    }
    std::string paint() {
        painter.paint(screen, sink);
        return sink.take();
    }
};

TEST_F(PainterTest, FirstFrameSendsEveryCellOnce) {
    FramePainter fresh;
    fresh.paint(screen, sink);
    std::size_t glyphs = 0;
    for (const std::string& call : sink.calls) glyphs += call == " ";
    EXPECT_EQ(glyphs, 2000u);
    EXPECT_EQ(sink.calls.front(), "@0,0");
    EXPECT_EQ(sink.calls[1], "#07");
    EXPECT_EQ(sink.calls.back(), "cursor+");
}

TEST_F(PainterTest, AnUnchangedScreenSendsNothing) {
    EXPECT_EQ(paint(), "");
}

TEST_F(PainterTest, TypingAtTheCursorNeedsNoMove) {
    set(0, 0, 'A', 0x07);
    screen.col = 1;
    EXPECT_EQ(paint(), "A");
    set(0, 1, 'B', 0x07);
    set(0, 2, 'C', 0x07);
    screen.col = 3;
    EXPECT_EQ(paint(), "B C");
}

TEST_F(PainterTest, MovesOnlyToCellsThatAreNotNext) {
    set(3, 10, 'x', 0x07);
    set(3, 11, 'y', 0x07);
    set(3, 40, 'z', 0x07);
    set(7, 5, 'w', 0x07);
    EXPECT_EQ(paint(), "@3,10 x y >40 z @7,5 w @0,0");
}

TEST_F(PainterTest, AShortGapOfPlainCellsIsWrittenAgainInsteadOfAMove) {
    set(2, 0, 'a', 0x07);
    set(2, 4, 'b', 0x07);  // three unchanged blanks between
    set(2, 9, 'c', 0x07);  // four: a move is shorter
    EXPECT_EQ(paint(), "@2,0 a       b >9 c @0,0");
    // Not across cells in another pen: they would need two pen changes.
    set(5, 1, '-', 0x1F);
    set(5, 0, 'p', 0x07);
    set(5, 3, 'q', 0x07);
    paint();
    set(5, 0, 'P', 0x07);
    set(5, 3, 'Q', 0x07);
    EXPECT_EQ(paint(), "@5,0 #07 P >3 Q @0,0");
}

TEST_F(PainterTest, PenChangesOnlyWhereTheAttributeDiffers) {
    set(1, 0, 'a', 0x1E);
    set(1, 1, 'b', 0x1E);
    set(1, 2, 'c', 0x07);
    EXPECT_EQ(paint(), "@1,2 c >0 #1E a b @0,0");
    // The cells in the terminal's current pen (now 0x1E) go first.
    set(1, 0, 'A', 0x07);
    set(1, 1, 'B', 0x1E);
    EXPECT_EQ(paint(), "@1,1 B >0 #07 A @0,0");
}

TEST_F(PainterTest, AKeyWithTheStatusFieldsCostsOnePenChange) {
    set(24, 44, '1', 0x0F);  // leaves the pen at 0x0F
    paint();
    set(0, 0, 'x', 0x07);
    set(24, 48, '1', 0x0F);
    screen.col = 1;
    EXPECT_EQ(paint(), "@24,48 1 @0,0 #07 x");
    set(0, 1, 'y', 0x07);
    set(24, 48, '2', 0x0F);
    screen.col = 2;
    EXPECT_EQ(paint(), "y @24,48 #0F 2 @0,2");
}

TEST_F(PainterTest, AfterTheLastColumnTheCursorPositionIsNotTrusted) {
    set(4, 79, 'e', 0x07);
    set(5, 0, 'f', 0x07);
    EXPECT_EQ(paint(), "@4,79 e @5,0 f @0,0");
}

TEST_F(PainterTest, CursorVisibilityIsSentOnlyWhenItChanges) {
    screen.cursorVisible = false;
    screen.row = 9;
    EXPECT_EQ(paint(), "cursor-");
    screen.row = 10;  // a hidden cursor is not moved
    EXPECT_EQ(paint(), "");
    screen.cursorVisible = true;
    EXPECT_EQ(paint(), "@10,0 cursor+");
}

TEST_F(PainterTest, InvalidateRepaintsEverything) {
    painter.invalidate();
    painter.paint(screen, sink);
    EXPECT_GT(sink.calls.size(), 2000u);
}

}  // namespace
