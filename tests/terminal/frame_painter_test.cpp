// What reaches the terminal when the screen changes: a reference terminal (libvterm)
// fed the painter's bytes shows every frame exactly, for each kind of terminal the
// program meets; and the bytes are the short ones: nothing for an unchanged screen, a
// glyph alone for a typed character, the terminal's cheapest moves, erases and repeats.
#include "terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "app/run_program.h"
#include "console/key_codes.h"
#include "console/script_host.h"
#include "temp_dir.h"
#include "terminal/terminfo_caps.h"
#include "tool_check.h"

#if defined(KELVASTRUM_HAVE_VTERM)
#include "reference_terminal.h"

namespace {

// The painter's terminal in a test: its bytes collect in out.
struct TestSink : CellSink {
    // Declared before terminal, whose constructor is handed it: members are built in declaration
    // order, so swapping the two would pass on a string that does not exist yet.
    std::string out;
    TerminalWriter terminal;

    TestSink(const std::string& term, ColorMode mode, bool utf8)
        : terminal(*readTerminalCaps(term), mode, utf8, out) {
        terminal.setSize(screenRows, screenCols);
        terminal.resetPen();
        // The clear sequence goes straight into out, not through a method of terminal, so
        // cleared() has to follow it at once to keep the writer in step with what the terminal was
        // sent.
        out += terminal.caps().clearScreen;
        terminal.cleared();
    }
    TerminalWriter& writer() override { return terminal; }
    void setCursorVisible(bool visible) override {
        out += visible ? terminal.caps().showCursor : terminal.caps().hideCursor;
    }
    // The exchange leaves out empty, so two calls in a row never return the same bytes, and a
    // paint that sent nothing comes back as "".
    std::string take() { return std::exchange(out, {}); }
};

// The program's side of a test: a case edits screen, calls paint() and looks at the bytes. A
// reference terminal that is to follow along must be fed first before anything paint() returns,
// since the painter sends only what differs from the screen it painted last.
struct Painting {
    TestSink sink;
    FramePainter painter;
    TextScreen screen;
    std::string first;  // what took the terminal to the first screen

    // More columns than the screen has also means five more rows, so 100 columns give a terminal
    // of 30 by 100. A ReferenceTerminal used beside this must be built with the same sum.
    Painting(const std::string& term, ColorMode mode, bool utf8 = true, int columns = screenCols)
        : sink(term, mode, utf8) {
        sink.terminal.setSize(screenRows + (columns > screenCols ? 5 : 0), columns);
        fill(' ', 0x07);
        // The painter is told that the terminal already shows blanks in the plain pen, which holds
        // because the sink's constructor has put the clear sequence first in out. The paint that
        // follows then adds only what the blank 0x07 screen needs beyond that, and first keeps
        // both.
        painter.assumeBlank(sink.terminal.look(' ', TerminalWriter::plainPen));
        painter.paint(screen, sink);
        first = sink.take();
    }
    void set(int row, int col, std::uint8_t c, std::uint8_t attribute) {
        // Cells lie row after row, two bytes each, the character and then its attribute. With 80
        // columns, row 2 column 5 is cell 165, so its bytes are 330 and 331.
        const std::size_t at = static_cast<std::size_t>(row * screenCols + col) * 2;
        screen.memory[at] = c;
        screen.memory[at + 1] = attribute;
    }
    void fill(std::uint8_t c, std::uint8_t attribute) {
        for (int i = 0; i < screenRows * screenCols; ++i)
            set(i / screenCols, i % screenCols, c, attribute);
    }
    // The bytes of s are stored as PC characters with no conversion, and nothing clips at the
    // right edge: a string that passes column 79 goes on in the next row.
    void text(int row, int col, const std::string& s, std::uint8_t attribute) {
        for (std::size_t i = 0; i < s.size(); ++i)
            set(row, col + static_cast<int>(i), static_cast<std::uint8_t>(s[i]), attribute);
    }
    void cursor(int row, int col) {
        screen.row = row;
        screen.col = col;
    }
    std::string paint() {
        painter.paint(screen, sink);
        return sink.take();
    }
};

// A frame changed the way the program changes its screen: text, boxes, filled windows,
// single cells, the cursor and its visibility.
void change(TextScreen& screen, std::mt19937& random) {
    // Gives 0 to n - 1, so n must be at least 1; the ranges below are built to keep to that.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto set = [&](int row, int col, int c, int attribute) {
        const std::size_t at = static_cast<std::size_t>(row * screenCols + col) * 2;
        screen.memory[at] = static_cast<std::uint8_t>(c);
        screen.memory[at + 1] = static_cast<std::uint8_t>(attribute);
    };
    const int attributes[] = {0x07, 0x17, 0x1E, 0x70, 0x4E, 0x0F, 0x8C, 0x00, 0x3F, 0x01};
    const int glyphs[] = {' ', 'a', 'Z', '5', 0xC4, 0xCD, 0xB0, 0xDB, 0x00, 0xFF, 0x01, 0x7F};
    // One draw in four may be any of the 256 attributes, blinking ones included; the rest come
    // from the short list, so that neighbouring changes often share a pen.
    auto attribute = [&] { return pick(4) == 0 ? pick(256) : attributes[pick(10)]; };
    auto glyph = [&] { return glyphs[pick(12)]; };
    switch (pick(7)) {
        case 0: {  // a window
            // The far corner is drawn from what is left of the screen, so the window holds at
            // least one cell and stays inside: from top 20 of 25 rows, pick(5) gives a bottom of
            // 20 to 24.
            const int top = pick(screenRows), left = pick(screenCols);
            const int bottom = top + pick(screenRows - top), right = left + pick(screenCols - left);
            const int a = attribute(), c = pick(2) != 0 ? ' ' : glyph();
            for (int r = top; r <= bottom; ++r)
                for (int col = left; col <= right; ++col) set(r, col, c, a);
            break;
        }
        case 1: {  // a run of text
            const int row = pick(screenRows), col = pick(screenCols), a = attribute();
            // i starts at the far end, so the run is written from right to left, and one that
            // would pass the edge writes nothing: column 70 with 20 drawn fails the test at 90
            // straight away.
            for (int i = pick(40); i > 0 && col + i < screenCols; --i)
                set(row, col + i, "keyboard "[i % 9], a);
            break;
        }
        case 2:  // scattered cells
            for (int i = pick(30); i > 0; --i)
                set(pick(screenRows), pick(screenCols), glyph(), attribute());
            break;
        case 3: {  // the whole screen
            const int a = attribute();
            for (int i = 0; i < screenRows * screenCols; ++i)
                set(i / screenCols, i % screenCols, ' ', a);
            break;
        }
        case 4: {  // a line of one character
            const int row = pick(screenRows), a = attribute(), c = glyph();
            // The right limit is drawn again on each pass and lies between 71 and 80, so the line
            // surely covers its columns up to 70 and ends at a random place after that.
            for (int col = pick(10); col < screenCols - pick(10); ++col) set(row, col, c, a);
            break;
        }
        case 5: {  // a band of rows moved up or down, a new row where they left
            // The band has at least four rows and moves by at most three, so at least one row is
            // kept. With top 20, bottom is 23 or 24; for 23 and a count of 3, one row of 160 bytes
            // moves.
            const int top = pick(screenRows - 4), bottom = top + 3 + pick(screenRows - top - 3);
            const int count = 1 + pick(3), a = attribute();
            const bool up = pick(2) != 0;
            constexpr int rowBytes = screenCols * 2;
            std::uint8_t* band = screen.memory.data() + top * rowBytes;
            const std::size_t bytes =
                static_cast<std::size_t>((bottom - top + 1 - count) * rowBytes);
            // Source and destination overlap whenever more rows are kept than the band moves by,
            // which is why this is memmove and not memcpy.
            std::memmove(up ? band : band + count * rowBytes, up ? band + count * rowBytes : band,
                         bytes);
            // Fills the rows the move left behind, at the bottom of the band after a move up and
            // at its top after a move down. Without this they would still hold a copy of their old
            // text.
            for (int i = 0; i < count * screenCols; ++i) {
                const int row = up ? bottom - count + 1 + i / screenCols : top + i / screenCols;
                set(row, i % screenCols, glyph(), a);
            }
            break;
        }
        // pick(7) also gives 6, which has no case of its own: that frame changes only the cursor
        // and its visibility.
        default:
            break;
    }
    screen.row = pick(screenRows);
    screen.col = pick(screenCols);
    screen.cursorVisible = pick(4) != 0;
}

TEST(FramePainter, EveryFrameShowsExactlyOnEachKindOfTerminal) {
    struct Case {
        const char* term;
        ColorMode mode;
        bool utf8;
        int columns = screenCols;
    };
    const Case cases[] = {
        {"xterm-256color", ColorMode::palette256, true, 100},  // the screen at the top left
        {"xterm-256color", ColorMode::palette256, true},       // REP, ECH, bce
        {"xterm-256color", ColorMode::direct, true},
        {"xterm", ColorMode::eight, true},
        {"tmux-256color", ColorMode::palette256, true},  // no REP, ECH or bce
        {"screen-256color", ColorMode::palette256, false},
        {"linux", ColorMode::eight, true},
        {"rxvt-unicode", ColorMode::sixteen, true},
        {"vt220", ColorMode::monochrome, true},  // no CHA, VPA
    };
    // The frames build on one another, with neither the painter nor the reference terminal reset
    // between them, so a wrong belief of the painter about the terminal can come out many frames
    // later. The generator starts again from 7 for each terminal, so frame 50 is the same screen
    // in every case.
    for (const Case& c : cases) {
        Painting painting(c.term, c.mode, c.utf8, c.columns);
        ReferenceTerminal terminal(screenRows + (c.columns > screenCols ? 5 : 0), c.columns, c.utf8,
                                   painting.sink.terminal.caps().backColorErase);
        terminal.feed(painting.first);
        std::mt19937 random(7);
        for (int frame = 0; frame < 120; ++frame) {
            change(painting.screen, random);
            painting.painter.paint(painting.screen, painting.sink);
            terminal.feed(painting.sink.take());
            const std::string wrong = terminal.mismatch(painting.screen, c.mode, c.utf8);
            ASSERT_EQ(wrong, "") << c.term << " " << c.columns << ", frame " << frame;
        }
    }
}

// The program's own frames, each painted as the program presents it and checked on the
// reference terminal the moment it is sent.
class PaintingHost : public ScriptHost {
  public:
    PaintingHost(const char* term, ColorMode colorMode)
        : painting(term, colorMode),
          terminal(screenRows, screenCols, true, painting.sink.terminal.caps().backColorErase),
          mode(colorMode) {
        terminal.feed(painting.first);
    }
    // Paints the screen the program hands over, not painting.screen, which stays as the
    // constructor left it.
    void present(const TextScreen& screen) override {
        painting.painter.paint(screen, painting.sink);
        terminal.feed(painting.sink.take());
        ++frames;
        // Only the first mismatch is kept, with its frame number counted from 1. Later frames are
        // still painted and fed, so the program runs its script to the end and the test reads
        // wrong afterwards.
        if (wrong.empty()) {
            wrong = terminal.mismatch(screen, mode, true);
            if (!wrong.empty()) wrong += ", frame " + std::to_string(frames);
        }
    }
    // Must stay ahead of terminal, whose initialiser reads the capabilities out of painting.sink.
    Painting painting;
    ReferenceTerminal terminal;
    ColorMode mode;
    int frames = 0;
    std::string wrong;
};

TEST(FramePainter, TheTerminalHoldsEveryCellOfTheProgramsFrames) {
    // The title, text typed in colour, the help page, a marked block, the menu: blanks of
    // many foregrounds over one another.
    for (const auto& [term, mode] :
         {std::pair{"xterm-256color", ColorMode::palette256},
          std::pair{"tmux-256color", ColorMode::palette256}, std::pair{"linux", ColorMode::eight},
          std::pair{"vt220", ColorMode::monochrome}}) {
        TempDir dir;
        dir.enter();
        PaintingHost host(term, mode);
        host.pause(2100).type("Lines of text").keys({keys::enter, keys::f1}).type(" ");
        host.keys({keys::up, keys::f5, keys::right, keys::right, keys::down, keys::down});
        host.keys({keys::f6, keys::f10}).pause(200).keys({keys::esc}).pause(200);
        runProgram({}, host);
        // An empty wrong proves nothing if hardly a frame was presented, so the count is checked
        // too.
        EXPECT_GT(host.frames, 8) << term;
        EXPECT_EQ(host.wrong, "") << term;
    }
}

TEST(FramePainter, AnUnchangedScreenSendsNothing) {
    Painting p("xterm-256color", ColorMode::palette256);
    // The constructor has already painted this screen, so there is no difference left to send.
    EXPECT_EQ(p.paint(), "");
    // A blank in another foreground is sent: the terminal holds it in that pen.
    p.set(3, 3, ' ', 0x0F);
    // Row 3, column 3 becomes 4;4, as the terminal counts from one. Only the foreground is set,
    // since 0x07 and 0x0F share a black background, and the last move takes the cursor back to the
    // screen's own place at the top left.
    EXPECT_EQ(p.paint(), "\033[4;4H\033[38;5;231m \033[H");
    EXPECT_EQ(p.paint(), "");
}

TEST(FramePainter, ATypedCharacterIsTheGlyphAndTheMovesAreTheShortest) {
    Painting p("xterm-256color", ColorMode::palette256);
    p.set(0, 0, 'A', 0x07);
    p.cursor(0, 1);
    // Printing A leaves the terminal's cursor in column 1, where the screen wants it, so no move
    // follows.
    EXPECT_EQ(p.paint(), "A");
    p.set(0, 1, 'B', 0x07);
    p.cursor(0, 2);
    EXPECT_EQ(p.paint(), "B");
    struct Move {
        int row, col;
        const char* bytes;
    };
    // Each move starts where the one before it ended, the first from row 0, column 2, so the order
    // matters and a new entry changes the starting point of the next. The bytes are an upper bound
    // on length, not the exact answer: a single carriage return would do for the first as well as
    // two backspaces.
    const Move moves[] = {
        {0, 0, "\b\b"},       {0, 5, "\033[5C"},    {0, 40, "\033[41G"},
        {1, 40, "\n"},        {3, 40, "\n\n"},      {3, 0, "\r"},
        {20, 0, "\033[21H"},  {20, 79, "\033[80G"}, {0, 0, "\033[H"},
        {0, 12, "\033[;13H"}, {12, 12, "\033[13d"}, {11, 14, "\033[A\033[C\033[C"},
    };
    for (const Move& m : moves) {
        p.cursor(m.row, m.col);
        const std::string sent = p.paint();
        EXPECT_LE(sent.size(), std::string(m.bytes).size()) << m.row << "," << m.col << " " << sent;
    }
}

TEST(FramePainter, ARowPaintedToTheLastColumnWrapsToTheNextByItself) {
    for (const auto& [term, mode] : {std::pair{"xterm-256color", ColorMode::palette256},
                                     std::pair{"tmux-256color", ColorMode::palette256},
                                     std::pair{"vt220", ColorMode::monochrome}}) {
        Painting p(term, mode);
        ReferenceTerminal terminal(screenRows, screenCols, true,
                                   p.sink.terminal.caps().backColorErase);
        terminal.feed(p.first);
        // The letters run on diagonally, so a row's last letter is the first of the next row:
        // column 79 of row 3 is (79 + 3) % 26 = 4, an e, and column 0 of row 4 is also 4. A move
        // between the rows would split "cdeefg". Row 24 is the bottom one, so a scroll set off by
        // its last cell would show up as a mismatch.
        for (int row : {3, 4, 23, 24})
            for (int col = 0; col < screenCols; ++col)
                p.set(row, col, static_cast<std::uint8_t>('a' + (col + row) % 26), 0x07);
        p.cursor(10, 10);
        const std::string sent = p.paint();
        terminal.feed(sent);
        EXPECT_EQ(terminal.mismatch(p.screen, mode, true), "") << term;
        // Rows 4 and 24 follow rows 3 and 23 with no move between.
        EXPECT_NE(sent.find("cdeefg"), std::string::npos) << term << " " << sent;
        EXPECT_NE(sent.find("wxyyza"), std::string::npos) << term << " " << sent;
    }
}

TEST(FramePainter, RowsMovedByAFewRowsAreScrolledByTheTerminal) {
    struct Case {
        const char* term;
        ColorMode mode;
        int columns = screenCols;
    };
    const Case cases[] = {
        {"xterm-256color", ColorMode::palette256},  // csr, indn and rin
        {"xterm-256color", ColorMode::palette256, 100},
        {"tmux-256color", ColorMode::palette256},
        {"linux", ColorMode::eight},  // csr, ind and ri
        {"vt220", ColorMode::monochrome},
    };
    for (const Case& c : cases) {
        Painting p(c.term, c.mode, true, c.columns);
        const int rows = screenRows + (c.columns > screenCols ? 5 : 0);
        ReferenceTerminal terminal(rows, c.columns, true, p.sink.terminal.caps().backColorErase);
        terminal.feed(p.first);
        std::mt19937 random(3);
        // Random shades and colours leave few repeats or erases to save bytes with, so a row costs
        // much to repaint and a scroll shows clearly in the size. The attributes run from 1 to
        // 0x7F, so none of them blinks.
        auto dense = [&](int row) {
            for (int col = 0; col < screenCols; ++col)
                p.set(row, col, static_cast<std::uint8_t>(0xB0 + random() % 4),
                      static_cast<std::uint8_t>(1 + random() % 0x7F));
        };
        for (int row = 0; row < screenRows; ++row) dense(row);
        const std::string whole = p.paint();
        terminal.feed(whole);
        const std::size_t first = whole.size();
        const int moves[][2] = {{24, 1}, {24, 1}, {24, -1}, {24, 2}, {10, -3}};
        // A positive count moves the rows up and opens new ones at the bottom of the band; a
        // negative one moves them down and opens the top. Rows below the band have to stay put:
        // the status line in each move, and rows 10 to 23 as well in the last.
        for (const auto& [bandRows, by] : moves) {
            // The rows above the status line move by `by`, a new one comes in, the status
            // line changes.
            constexpr int rowBytes = screenCols * 2;
            std::uint8_t* band = p.screen.memory.data();
            const int count = by > 0 ? by : -by;
            const auto bytes = static_cast<std::size_t>((bandRows - count) * rowBytes);
            if (by > 0) {
                std::memmove(band, band + count * rowBytes, bytes);
                for (int r = bandRows - count; r < bandRows; ++r) dense(r);
            } else {
                std::memmove(band + count * rowBytes, band, bytes);
                for (int r = 0; r < count; ++r) dense(r);
            }
            p.text(24, 40, std::to_string(random() % 1000), 0x70);
            const std::string sent = p.paint();
            terminal.feed(sent);
            ASSERT_EQ(terminal.mismatch(p.screen, c.mode, true), "") << c.term << " by " << by;
            // The allowance grows with the new rows: a third of a full repaint for a move by one,
            // half for two, two thirds for three.
            EXPECT_LT(sent.size(), first * (count + 1) / 6) << c.term << " by " << by;
        }
    }
}

TEST(FramePainter, TheCellsInTheCurrentPenGoFirst) {
    Painting p("xterm-256color", ColorMode::palette256);
    p.text(24, 0, "rc[ 1, 2]", 0x0F);
    p.cursor(5, 5);
    // The bytes are dropped; this paint is here to leave the terminal's pen at 0x0F.
    p.paint();
    // The pen is bright white now: the status digits go before the typed cell.
    p.set(5, 5, 'x', 0x07);
    p.text(24, 4, "5", 0x0F);
    p.cursor(5, 6);
    const std::string sent = p.paint();
    EXPECT_LT(sent.find('5'), sent.find('x')) << sent;
    // Had the x gone first, the pen would have turned grey for it and this sequence would be
    // needed to get back to bright white for the digit.
    EXPECT_EQ(sent.find("\033[38;5;231m"), std::string::npos) << sent;
}

TEST(FramePainter, RepeatsAndErasesWhereTheTerminalHasThem) {
    struct Case {
        const char* term;
        bool repeats;
        bool erasesInColour;
    };
    for (const Case c : {Case{"xterm-256color", true, true}, Case{"tmux-256color", false, false},
                         Case{"linux", false, true}}) {
        Painting p(c.term, ColorMode::palette256);
        for (int col = 5; col < 75; ++col) p.set(2, col, 0xC4, 0x1F);  // a line
        for (int row = 10; row < 12; ++row)
            for (int col = 0; col < screenCols; ++col) p.set(row, col, ' ', 0x17);  // blue rows
        p.text(10, 0, "label", 0x1E);
        const std::string sent = p.paint();
        // The line is 70 equal cells, so one glyph is printed and 69 repeats are asked for.
        EXPECT_EQ(sent.find("\033[69b") != std::string::npos, c.repeats) << c.term << " " << sent;
        // An erase can stand for the blue blanks only where erased cells take the pen's
        // background; elsewhere they are printed as spaces.
        EXPECT_EQ(sent.find("\033[K") != std::string::npos, c.erasesInColour)
            << c.term << " " << sent;
        // With neither shortcut the line costs 70 glyphs of three UTF-8 bytes and the two rows 160
        // single bytes, 370 in all, which leaves 130 for moves and pens under the limit of 500.
        EXPECT_LT(sent.size(), c.repeats ? 200u : c.erasesInColour ? 420u : 500u) << c.term;
    }
}

TEST(FramePainter, ColoursAsDeepAsTheTerminalDeclares) {
    struct Case {
        const char* term;
        bool directAsked;  // COLORTERM=truecolor
        ColorMode mode;
        const char* pen;  // yellow on blue (0x1E), from a pen not known
    };
    // 0x1E is colour 14 on colour 1. With eight colours, 14 becomes yellow 33 plus bold; with
    // sixteen it is 3 + 8 = 11. Blue is 44 in both. Asking for direct colour changes nothing on
    // linux, which declares too few colours for it.
    const Case cases[] = {
        {"vt220", false, ColorMode::monochrome, "\033[0;1;7m"},
        {"xterm", false, ColorMode::eight, "\033[0;33;44;1m"},
        {"linux", true, ColorMode::eight, "\033[0;33;44;1m"},
        {"rxvt-unicode", false, ColorMode::sixteen, "\033[0;38;5;11;44m"},
        {"xterm-256color", false, ColorMode::palette256, "\033[0;38;5;227;48;5;19m"},
        {"xterm-256color", true, ColorMode::direct, "\033[0;38:2:255:255:85;48:2:0:0:170m"},
        {"tmux-256color", true, ColorMode::direct, "\033[0;38:2:255:255:85;48:2:0:0:170m"},
    };
    for (const Case& c : cases) {
        const TerminalCaps caps = *readTerminalCaps(c.term);
        const ColorMode mode = colorModeFor(caps.colors, c.directAsked);
        EXPECT_EQ(mode, c.mode) << c.term;
        std::string out;
        // A new writer has sent no pen yet, so the whole pen goes out behind a reset, the leading
        // 0, and not just the difference from the last one.
        TerminalWriter writer(caps, mode, true, out);
        writer.setPen(0x1E);
        EXPECT_EQ(out, c.pen) << c.term;
    }
}

TEST(FramePainter, TerminalsWithoutTheShortMovesUseWhatTheyHave) {
    // vt220 has no CHA or VPA; vt52 has its own way to place the cursor and no SGR.
    Painting vt220("vt220", ColorMode::monochrome);
    vt220.cursor(7, 40);
    vt220.paint();
    vt220.cursor(7, 60);
    EXPECT_EQ(vt220.paint(), "\033[20C");
    vt220.cursor(9, 0);
    // A carriage return and two line feeds take three bytes, fewer than placing the cursor by row
    // and column; it works because a line feed here keeps the column.
    EXPECT_EQ(vt220.paint(), "\r\n\n");
    Painting vt52("vt52", ColorMode::monochrome);
    vt52.set(4, 9, 'x', 0x07);
    vt52.cursor(20, 30);
    // A vt52 position is ESC Y and then row and column, each as a character 32 higher: row 4 and
    // column 9 are codes 36 and 41, "$)", and row 20 and column 30 are 52 and 62, "4>".
    EXPECT_EQ(vt52.paint(), "\033Y$)x\033Y4>");
}

}  // namespace

#else

// Takes the place of the whole suite when the build has no libvterm, so the run reports one
// skipped test, or a failed one in strict mode, and not silence.
TEST(FramePainter, NeedsTheReferenceTerminal) {
    KELVASTRUM_NEED(false, "libvterm (Debian libvterm-dev) is not installed");
}

#endif
