// Documents of any height through the readers and writers: every row and cell kept,
// the screen image always 25 rows, the look (iCE colours, letter spacing, font) carried
// in SAUCE, the picture as tall as the art.
#include <gtest/gtest.h>

#include <string>

#include "features/files/document_file.h"
#include "features/files/html_export.h"
#include "features/files/screen_export.h"
#include "png_pixels.h"
#include "tool_check.h"

namespace {

std::span<const std::uint8_t> spanOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A document of `rows` rows in which every cell differs from its neighbours: the row
// number in the character, the column in the attribute (bit 7 included).
Document patterned(int rows) {
    Document document = Document::filled(rows, 0x0720);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const auto character = static_cast<std::uint8_t>(0x20 + (row * 7 + col) % 0xDF);
            const auto attribute = static_cast<std::uint8_t>(col * 3 + row);
            // The codes an ANSI file cannot hold as glyphs are left out.
            document.setCellAt(row, col, makeCell(character == 0x7F ? 'x' : character, attribute));
        }
    }
    return document;
}

LoadedDocument roundTrip(ExportFormat format, const Document& document, const char* name) {
    ExportedScreen out;
    EXPECT_TRUE(encodeDocument(format, document, 0, name, out)) << out.error;
    return readDocument(spanOf(out.bytes), name);
}

// The record's field at offset (from the record's start), little-endian.
int sauceNumber(const std::string& file, std::size_t offset, int bytes) {
    const std::size_t at = file.size() - 128 + offset;
    int value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(file[at + i]);
    return value;
}

TEST(Documents, TallArtKeepsEveryRowThroughAnsiBinaryTextAndText) {
    Document art = patterned(60);
    art.look = {true, false, "IBM VGA50"};
    for (auto [format, name] : {std::pair{ExportFormat::ansi, "tall.ans"},
                                std::pair{ExportFormat::binaryText, "tall.bin"}}) {
        const LoadedDocument back = roundTrip(format, art, name);
        EXPECT_EQ(back.document.bytes, art.bytes) << name;
        EXPECT_TRUE(back.document.look.iceColors) << name;
        EXPECT_FALSE(back.document.look.nineDotCells) << name;
        EXPECT_EQ(back.document.look.fontName, "IBM VGA50") << name;
        EXPECT_FALSE(back.inputFieldColor) << name;
    }
    ExportedScreen ansi;
    ASSERT_TRUE(encodeDocument(ExportFormat::ansi, art, 0, "tall.ans", ansi));
    EXPECT_EQ(sauceNumber(ansi.bytes, 96, 2), 80);
    EXPECT_EQ(sauceNumber(ansi.bytes, 98, 2), 60);     // the height
    EXPECT_EQ(sauceNumber(ansi.bytes, 105, 1), 0x03);  // iCE, 8-pixel cells

    ExportedScreen text;
    ASSERT_TRUE(encodeDocument(ExportFormat::text, art, 0, "tall.txt", text));
    ASSERT_EQ(text.bytes.size(), 60u * 82);
    EXPECT_EQ(text.bytes.substr(59 * 82 + 80), "\r\n");
    EXPECT_EQ(static_cast<std::uint8_t>(text.bytes[59 * 82 + 5]), cellChar(art.cellAt(59, 5)));
}

TEST(Documents, TheScreenImageIsAlwaysTheFirst25Rows) {
    const Document art = patterned(60);
    ExportedScreen image;
    ASSERT_TRUE(encodeDocument(ExportFormat::image, art, 0x1E, "tall.scr", image));
    ASSERT_EQ(image.bytes.size(), 4001u);
    EXPECT_EQ(image.bytes.back(), '\x1e');
    const LoadedDocument back = readDocument(spanOf(image.bytes), "tall.scr");
    EXPECT_EQ(back.document.rows(), 25);
    EXPECT_EQ(back.document.screenAt(0, 0), art.screenAt(0, 0));
    EXPECT_EQ(back.inputFieldColor, 0x1E);

    const LoadedDocument shortOne = roundTrip(ExportFormat::image, patterned(3), "short.scr");
    EXPECT_EQ(shortOne.document.rows(), 25);
    EXPECT_EQ(shortOne.document.cellAt(24, 79), 0x0720);  // blanks below the art
}

TEST(Documents, ReadersChooseByNameAndContent) {
    std::string tall;
    for (int row = 0; row < 40; ++row) tall += "row " + std::to_string(row) + "\r\n";
    const std::string bare(8000, '\x41');  // 50 rows of BinaryText without a record
    struct Case {
        const char* name;
        std::string bytes;
        DocumentSource source;
        int rows;
    };
    const Case cases[] = {
        {"art.ans", tall, DocumentSource::ansi, 40},
        {"art.ANS", "", DocumentSource::ansi, 1},
        {"notes.txt", tall, DocumentSource::text, 40},
        {"group.nfo", "x", DocumentSource::text, 1},
        {"file_id.diz", "x", DocumentSource::text, 1},
        {"logo.asc", "x", DocumentSource::text, 1},
        {"wide.bin", bare, DocumentSource::binaryText, 50},
        {"menu.bin", std::string(4001, 'a'), DocumentSource::screenImage, 25},
        {"menu.scr", bare, DocumentSource::screenImage, 25},
        {"menu", std::string(10, 'a'), DocumentSource::screenImage, 25},
    };
    for (const Case& c : cases) {
        const LoadedDocument loaded = readDocument(spanOf(c.bytes), c.name);
        EXPECT_EQ(loaded.source, c.source) << c.name;
        EXPECT_EQ(loaded.document.rows(), c.rows) << c.name;
    }
    // A record marking character data makes any name ANSI art, once the file is longer
    // than a screen image.
    ExportedScreen ansi;
    ASSERT_TRUE(encodeDocument(ExportFormat::ansi, patterned(30), 0, "x.ans", ansi));
    const LoadedDocument unnamed = readDocument(spanOf(ansi.bytes), "download");
    EXPECT_EQ(unnamed.source, DocumentSource::ansi);
    EXPECT_EQ(unnamed.document.bytes, patterned(30).bytes);
}

// The characters of a row, from column col on.
std::string rowChars(const Document& document, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c) text += char(cellChar(document.cellAt(row, c)));
    return text;
}

TEST(Documents, TextFilesAreCodePage437OrUtf8ByWhatTheyHold) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string row0;  // code page 437 bytes
    };
    const Case cases[] = {
        // Valid UTF-8 with characters beyond ASCII: each becomes its glyph.
        {"utf-8",
         "\xe2\x96\x88\xe2\x95\x90\xc3\xa9"
         "x",
         "\xdb\xcd\x82"
         "x"},
        // A byte order mark says UTF-8 even for ASCII, and is no glyph itself.
        {"mark",
         "\xef\xbb\xbf"
         "ab",
         "ab"},
        // Not valid UTF-8 (a lone 0xDB): code page 437 as it stands.
        {"cp437",
         "\xdb\xcd\xc9"
         "x",
         "\xdb\xcd\xc9"
         "x"},
        // UTF-8 with no glyph of its own: a look-alike, or one '?' per terminal column.
        {"no glyph", "\xe2\x80\x9cq\xe2\x80\x9d \xe4\xb8\xad|", "\"q\" ??|"},
        // Plain ASCII is the same either way.
        {"ascii", "plain", "plain"},
    };
    for (const Case& c : cases) {
        const LoadedDocument loaded = readDocument(spanOf(c.bytes), "art.nfo");
        EXPECT_EQ(rowChars(loaded.document, 0, 0, int(c.row0.size())), c.row0) << c.what;
        EXPECT_EQ(cellChar(loaded.document.cellAt(0, int(c.row0.size()))), ' ') << c.what;
    }
}

TEST(Documents, TextFilesKeepTheirLinesAndTabStopsAndHonourEscapes) {
    // A full row then CR LF is one row in a text file (an ANSI viewer leaves an empty
    // one); a tab goes to the next multiple of 8; colours as ANSI art has them.
    const std::string text = std::string(80, 'a') + "\r\n" + "ab\tc\r\n" + "\x1b[1;33;44mY\x1b[0m";
    const LoadedDocument loaded = readDocument(spanOf(text), "readme.txt");
    ASSERT_EQ(loaded.document.rows(), 3);
    EXPECT_EQ(rowChars(loaded.document, 1, 0, 9), "ab      c");
    EXPECT_EQ(loaded.document.cellAt(2, 0), makeCell('Y', 0x1E));
    // The program's own text export reads back as the screen it came from.
    Document screen = Document::filled(25, 0x0720);
    screen.setCellAt(24, 79, makeCell('Z', 0x07));
    ExportedScreen exported;
    ASSERT_TRUE(encodeDocument(ExportFormat::text, screen, 0, "screen.txt", exported));
    const LoadedDocument back = readDocument(spanOf(exported.bytes), "screen.txt");
    EXPECT_EQ(back.document.bytes, screen.bytes);
}

TEST(Documents, ColoursOfTodaysTerminalsBecomeTheNearestPcColours) {
    // 256-colour and 24-bit backgrounds that are bright mean iCE colours; blinking art
    // keeps bit 7 as blink.
    const std::string bright = "\x1b[48;5;12mA\x1b[38;2;255;255;85;48;2;0;0;0mB";
    const LoadedDocument art = readDocument(spanOf(bright), "modern.nfo");
    EXPECT_EQ(art.document.cellAt(0, 0), makeCell('A', 0x97));
    EXPECT_EQ(art.document.cellAt(0, 1), makeCell('B', 0x0E));
    EXPECT_TRUE(art.document.look.iceColors);
    const LoadedDocument blinking = readDocument(spanOf("\x1b[5;104mA" + bright), "old.ans");
    EXPECT_FALSE(blinking.document.look.iceColors);
}

TEST(Documents, ThePageShowsBitSevenAsABrightBackgroundWithIceColours) {
    Document art = Document::filled(1, makeCell('x', 0xCF));
    const std::string blinking = htmlFromDocument(art, "art");
    EXPECT_NE(blinking.find("<span class=\"f15 b4 k\">"), std::string::npos);
    art.look.iceColors = true;
    art.look.nineDotCells = false;
    const std::string bright = htmlFromDocument(art, "art");
    EXPECT_NE(bright.find("<span class=\"f15 b12\">"), std::string::npos);
    EXPECT_NE(bright.find(".b12{background:#ff5555}"), std::string::npos);
    EXPECT_NE(bright.find("pre.screen i{width:8px}"), std::string::npos);
}

TEST(Documents, WideArtIsCutAtColumn80AndTheDroppedColumnsCounted) {
    // 132-column BinaryText: each row's first 80 cells are kept.
    std::string wide;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 132; ++col) wide += {char('0' + col % 10), char(0x07)};
    }
    std::string record = "\x1aSAUCE00" + std::string(35 + 40 + 8, ' ') + std::string(4, '\0');
    record += std::string("\x05\x42\x84\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12);
    record += std::string(22, '\0');
    const LoadedDocument bin = readDocument(spanOf(wide + record), "wide.bin");
    EXPECT_EQ(bin.document.rows(), 3);
    EXPECT_EQ(bin.notes.columnsDropped, 52);
    EXPECT_EQ(cellChar(bin.document.cellAt(1, 79)), '9');
    EXPECT_EQ(cellChar(bin.document.cellAt(2, 0)), '0');
}

TEST(Documents, ThePictureIsAsTallAsTheArtInItsLetterSpacing) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    struct Case {
        int rows;
        bool nineDots;
        unsigned width, height;
    };
    for (const Case& c : {Case{60, true, 720, 960}, Case{3, false, 640, 48}}) {
        Document art = patterned(c.rows);
        art.look.nineDotCells = c.nineDots;
        ExportedScreen png;
        ASSERT_TRUE(encodeDocument(ExportFormat::png, art, 0, "art.png", png)) << png.error;
        Picture picture;
        ASSERT_TRUE(decodePng(png.bytes, picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
    }
}

}  // namespace
