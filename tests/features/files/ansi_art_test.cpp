// ANSI-art files: what the writer makes of a screen, and what the reader makes of the
// files such tools write, round trips included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "features/files/ansi_reader.h"
#include "features/files/ansi_writer.h"
#include "features/files/sauce.h"
#include "temp_dir.h"

namespace {

using Screen = ScreenBytes;

Screen screenOf(const Bytes& bytes) {
    Screen screen{};
    std::copy(bytes.begin(), bytes.end(), screen.begin());
    return screen;
}

AnsiDecoder decoded(const std::string& data) {
    return decodeAnsi({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
}

Cell cellOf(const AnsiDecoder& decoder, int row, int col) {
    const std::size_t i = std::size_t(row * 80 + col) * 2;
    return makeCell(decoder.screen()[i], decoder.screen()[i + 1]);
}

std::string rowText(const AnsiDecoder& decoder, int row, int col, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char(cellChar(cellOf(decoder, row, col + i)));
    return text;
}

Screen screenOfCells(Cell (*cellAt)(int index)) {
    Screen screen{};
    for (int i = 0; i < 2000; ++i) {
        screen[std::size_t(i) * 2] = cellChar(cellAt(i));
        screen[std::size_t(i) * 2 + 1] = cellAttr(cellAt(i));
    }
    return screen;
}

std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) shown += c == '\x1b' ? std::string("ESC") : std::string(1, c);
    return shown;
}

bool heldAsBlank(std::uint8_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x1A || c == 0x1B;
}

}  // namespace

TEST(AnsiArt, ScreensComeBackCellForCellAndTheCodesNoFileCanHoldAreCounted) {
    struct Case {
        const char* what;
        Screen screen;
    };
    const Case cases[] = {
        {"every code, attributes 255 down", screenOf(patternScreen())},
        {"all 256 attributes", screenOfCells([](int i) {
             return makeCell(std::uint8_t('A' + i % 26), std::uint8_t(i % 256));
         })},
        {"blinking and not, bright and not, in turn", screenOfCells([](int i) {
             const std::uint8_t attributes[] = {0x8F, 0x07, 0x9E, 0x1E, 0x80, 0x08, 0xF0};
             return makeCell(0xDB, attributes[i % 7]);
         })},
        {"only the last cell",
         screenOfCells([](int i) { return i == 1999 ? makeCell(0xDB, 0xCE) : Cell(0x0720); })},
        {"a screen of NULs", screenOf(filledScreen(0x0000))},
    };
    for (const Case& c : cases) {
        const AnsiText text = ansiFromScreen(c.screen, "T", "20240101");
        Screen expected = c.screen;
        int blanked = 0;
        for (std::size_t i = 0; i < expected.size(); i += 2) {
            if (heldAsBlank(expected[i])) {
                expected[i] = ' ';
                ++blanked;
            }
        }
        EXPECT_EQ(text.blankedCells, blanked) << c.what;
        const AnsiDecoder back = decoded(text.bytes);
        EXPECT_EQ(back.screen(), expected) << c.what;
        EXPECT_FALSE(back.droppedRows()) << c.what;
    }
}

TEST(AnsiArt, TheFileIsRowsWithoutLineBreaksThenTheEofByteAndSauce) {
    const AnsiText text = ansiFromScreen(screenOf(filledScreen(0x1E41)), "MENU", "19991231");
    const std::string& bytes = text.bytes;
    ASSERT_GT(bytes.size(), 2000u + 129u);
    const std::string record = bytes.substr(bytes.size() - 128);
    const std::size_t dataSize = bytes.size() - 129;
    EXPECT_EQ(bytes[dataSize], '\x1a');
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(dataSize - 4, 4), "\x1b[0m");
    EXPECT_EQ(record.substr(0, 7), "SAUCE00");
    EXPECT_EQ(record.substr(7, 35), "MENU" + std::string(31, ' '));
    EXPECT_EQ(record.substr(42, 40), std::string(40, ' '));  // author, group
    EXPECT_EQ(record.substr(82, 8), "19991231");
    auto number = [&](std::size_t at, int size) {
        unsigned value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(record[at + i]);
        return value;
    };
    EXPECT_EQ(number(90, 4), dataSize);
    EXPECT_EQ(record[94], 1);  // Character
    EXPECT_EQ(record[95], 1);  // ANSi
    EXPECT_EQ(number(96, 2), 80u);
    EXPECT_EQ(number(98, 2), 25u);
    EXPECT_EQ(record[104], 0);     // no comments
    EXPECT_EQ(record[105], 0x04);  // 9-pixel cells, no iCE colours
    EXPECT_EQ(record.substr(106), "IBM VGA" + std::string(15, '\0'));
    // One colour for the whole screen: set once at the start.
    EXPECT_EQ(bytes.substr(0, 16), "\x1b[0m\x1b[1;33;44mAA");
}

TEST(AnsiArt, ColoursAndAttributesFromSgr) {
    struct Case {
        const char* sequence;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {"", 0x07},
        {"\x1b[1m", 0x0F},
        {"\x1b[5m", 0x87},
        {"\x1b[7m", 0x70},
        {"\x1b[1;7m", 0x78},  // brightness stays with the foreground
        {"\x1b[31;42m", 0x24},
        {"\x1b[33;44;1m", 0x1E},
        {"\x1b[1;5;31m\x1b[0m", 0x07},
        {"\x1b[1m\x1b[22m", 0x07},
        {"\x1b[5m\x1b[25m", 0x07},
        {"\x1b[7m\x1b[27m", 0x07},
        {"\x1b[31m\x1b[39m", 0x07},
        {"\x1b[44m\x1b[49m", 0x07},
        {"\x1b[94m", 0x09},
        {"\x1b[103m", 0xE7},  // a bright background is kept as bit 7
        {"\x1b[m\x1b[;32m", 0x02},
        {"\x1b[38;5;12m", 0x09},
        {"\x1b[48;5;4m", 0x17},
        {"\x1b[38;2;255;5;5m", 0x04},               // the nearest PC colour; its 5 is not blink
        {"\x1b[38;5;196m", 0x04},                   // 256 colours: the nearest too
        {"\x1b[48;5;232m", 0x07},                   // a near-black grey
        {"\x1b[1;0;0;170t\x1b[0;170;85;0t", 0x61},  // 24-bit colour as PabloDraw writes it
        {"\x1b[38;5;5;1m", 0x0D},
        {"\x1b[?7h\x1b[1m", 0x0F},  // a private mode is passed over
    };
    for (const Case& c : cases) {
        const AnsiDecoder decoder = decoded(std::string(c.sequence) + "x");
        EXPECT_EQ(cellOf(decoder, 0, 0), makeCell('x', c.attribute)) << printable(c.sequence);
    }
}

TEST(AnsiArt, CursorPositionedArt) {
    const AnsiDecoder art = decoded(
        "\x1b[2J\x1b[5;10H\x1b[1;33;44mHi\x1b[s\x1b[10;1H\x1b[0mX\x1b[uY\x1b[3CZ"
        "\x1b[2AU\x1b[1BD\x1b[5DL\x1b[99;99HE\x1b[HT\x1b[1;2H\x1b"
        "7\x1b[3;3H\x1b"
        "8Q"
        "\x1b[25;80H\x1b[31mW\x1b[1;1f\x1b[A\x1b[DO");
    EXPECT_EQ(cellOf(art, 4, 9), makeCell('H', 0x1E));
    EXPECT_EQ(cellOf(art, 4, 10), makeCell('i', 0x1E));
    EXPECT_EQ(cellOf(art, 9, 0), makeCell('X', 0x07));
    EXPECT_EQ(cellOf(art, 4, 11), makeCell('Y', 0x07));  // at the saved place
    EXPECT_EQ(cellOf(art, 4, 15), makeCell('Z', 0x07));
    EXPECT_EQ(cellOf(art, 2, 16), makeCell('U', 0x07));
    EXPECT_EQ(cellOf(art, 3, 17), makeCell('D', 0x07));
    EXPECT_EQ(cellOf(art, 3, 13), makeCell('L', 0x07));
    EXPECT_EQ(cellOf(art, 0, 0), makeCell('O', 0x04));  // moves stop at the edges
    EXPECT_EQ(cellOf(art, 24, 79), makeCell('W', 0x04));
    EXPECT_EQ(cellOf(art, 0, 1), makeCell('Q', 0x07));  // ESC 7 and ESC 8 save and restore
    EXPECT_TRUE(art.droppedRows());                     // the E on row 99
}

TEST(AnsiArt, RowsWrapAtColumn80AndLineBreaksMoveDown) {
    const AnsiDecoder art = decoded(std::string(80, 'a') + "b\r\nc\rd\ne");
    EXPECT_EQ(rowText(art, 0, 0, 80), std::string(80, 'a'));
    EXPECT_EQ(rowText(art, 1, 0, 2), "b ");  // a full row needs no line break
    EXPECT_EQ(rowText(art, 2, 0, 2), "d ");  // CR went back to column 0
    EXPECT_EQ(rowText(art, 3, 0, 2), "e ");  // LF alone starts the next row at column 0
}

TEST(AnsiArt, ErasingScreenAndLine) {
    const std::string full(2000, 'x');
    struct Case {
        const char* sequence;
        int row, col;          // a cell that is now blank
        int keptRow, keptCol;  // one that is not
    };
    const Case cases[] = {
        {"\x1b[1;5H\x1b[K", 0, 79, 0, 3},  {"\x1b[2;3H\x1b[1K", 1, 2, 1, 3},
        {"\x1b[3;1H\x1b[2K", 2, 79, 3, 0}, {"\x1b[3;3H\x1b[J", 24, 79, 2, 1},
        {"\x1b[3;3H\x1b[1J", 2, 2, 2, 3},
    };
    for (const Case& c : cases) {
        const AnsiDecoder art = decoded(full + c.sequence);
        EXPECT_EQ(cellOf(art, c.row, c.col), 0x0720) << printable(c.sequence);
        EXPECT_EQ(cellChar(cellOf(art, c.keptRow, c.keptCol)), 'x') << printable(c.sequence);
    }
    const AnsiDecoder cleared = decoded(full + "\x1b[44m\x1b[2JA");
    EXPECT_EQ(cellOf(cleared, 0, 0), makeCell('A', 0x17));  // 2J clears and homes
    EXPECT_EQ(cellOf(cleared, 24, 79), makeCell(' ', 0x17));
}

TEST(AnsiArt, TheDataEndsAtTheEofByteAndOtherControlsAreGlyphs) {
    const AnsiDecoder art = decoded(
        "\x01\x07\x08\x7f\x09\x1b"
        "B\x1a"
        "CD");
    // A tab moves 8 columns on, as ANSI-art viewers draw it; a lone ESC goes.
    EXPECT_EQ(rowText(art, 0, 0, 15),
              std::string("\x01\x07\x08\x7f") + std::string(8, ' ') + "B  ");
}

TEST(AnsiArt, DamagedFilesDrawWhatTheyCan) {
    EXPECT_EQ(rowText(decoded("AB\x1b[1;3"), 0, 0, 3), "AB ");  // cut inside a sequence
    // A sequence cut short by a control byte: the byte still acts.
    EXPECT_EQ(rowText(decoded("A\x1b[12\r\nB"), 1, 0, 1), "B");
    // A move past the end of the line stops there; the next glyph starts the next row.
    EXPECT_EQ(rowText(decoded("\x1b[999999999999999999C!"), 1, 0, 1), "!");
    std::mt19937 random(14);
    std::string noise(1 << 16, '\0');
    for (char& c : noise) c = char(random() & 0xFF);
    const AnsiDecoder once = decoded(noise);
    EXPECT_EQ(decoded(noise).screen(), once.screen());
}

TEST(AnsiArt, TheRecordAndItsCommentsAreFoundAtTheEnd) {
    std::string data = "ART";
    std::string comment = "COMNT" + std::string(64, 'c');
    SauceFields fields;
    fields.date = "20240101";
    std::string trailer = sauceTrailer(fields);
    trailer[1 + 104] = 1;  // one comment line
    const std::string file = data + trailer.substr(0, 1) + comment + trailer.substr(1);
    const std::string tail = file.substr(1);  // a tail need not hold the whole file
    auto info =
        findSauce({reinterpret_cast<const std::uint8_t*>(tail.data()), tail.size()}, file.size());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dataLimit, data.size() + 1);  // before the comment block
    EXPECT_EQ(info->dataType, 1);
    const std::string bare = "no record here" + std::string(200, ' ');
    EXPECT_FALSE(
        findSauce({reinterpret_cast<const std::uint8_t*>(bare.data()), bare.size()}, bare.size()));
}

TEST(AnsiArt, TitlesAndDates) {
    EXPECT_EQ(titleFromFileName("dir.d/My Screen.ans"), "My Screen");
    EXPECT_EQ(titleFromFileName("caf\xc3\xa9.ans"), "caf\x82");  // UTF-8 to code page 437
    EXPECT_EQ(titleFromFileName("caf\x82.ANS"), "caf\x82");      // already code page 437
    EXPECT_EQ(titleFromFileName("a\nb.ans"), "a_b");
    setenv("SOURCE_DATE_EPOCH", "951782400", 1);  // 2000-02-29 00:00 UTC
    EXPECT_EQ(sauceDate(), "20000229");
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(sauceDate().size(), 8u);
}
