// XBin files in and out: the header's flags, the compressed cells, a palette of its own
// taken as PC colours, what is refused, and the picture the reference renderer draws.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "features/files/document_file.h"
#include "features/files/screen_export.h"
#include "png_pixels.h"
#include "temp_dir.h"
#include "tool_check.h"

namespace {

// The span only borrows the string's bytes, so the string must outlive it. Callers often pass a
// temporary, which lasts just until the end of the full expression.
std::span<const std::uint8_t> spanOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Builds the 11 header bytes: the signature with its 0x1A, width and height low byte first, a font
// height of 16, then the flags. header(2, 3, 0x04) ends in 02 00 03 00 10 04. The flag bits used
// here are 0x01 palette, 0x02 font, 0x04 compression, 0x08 iCE colours and 0x10 a 512-character
// font.
std::string header(int width, int height, int flags) {
    return std::string("XBIN\x1a") + char(width & 0xFF) + char(width >> 8) + char(height & 0xFF) +
           char(height >> 8) + char(16) + char(flags);
}

LoadedDocument read(const std::string& bytes, const char* name = "art.xb") {
    return readDocument(spanOf(bytes), name);
}

// The top two bits of a run's first byte give its kind, the low six its length less one: 0x41 is a
// repeated character for two cells, 0x81 a repeated attribute for two, 0xC0 both repeated for one.
// The lengths passed to std::string keep the leading zero byte, and the split literals stop a hex
// escape from swallowing the letter after it.
TEST(Xbin, CompressedRunsOfEachKindUnpack) {
    // 2 x 3 cells: a plain pair, a repeated character, a repeated attribute (which comes
    // first), both repeated.
    const std::string runs = std::string(
                                 "\x00"
                                 "A\x1e",
                                 3) +
                             std::string(
                                 "\x41"
                                 "B\x1f\x2f",
                                 4) +
                             std::string(
                                 "\x81\x4e"
                                 "CD",
                                 4) +
                             std::string(
                                 "\xc0"
                                 "E\x07",
                                 3);
    const LoadedDocument loaded = read(header(2, 3, 0x04) + runs);
    ASSERT_TRUE(loaded.refused.empty()) << loaded.refused;
    ASSERT_EQ(loaded.document.rows(), 3);
    // A cell holds the attribute in its high byte and the character in its low one. The six cells
    // fill the rows in order, so the B run starts in row 0 and ends in row 1, and the CD run
    // likewise crosses into row 2.
    const Cell expected[3][2] = {{0x1E41, 0x1F42}, {0x2F42, 0x4E43}, {0x4E44, 0x0745}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(loaded.document.cellAt(row, col), expected[row][col]) << row << "," << col;
        }
    }
    EXPECT_EQ(loaded.document.cellAt(0, 2), 0x0720);  // narrow art: blanks beside it
    EXPECT_FALSE(loaded.document.look.nineDotCells);
}

TEST(Xbin, FlagsPaletteFontAndRefusals) {
    // iCE colours: bit 7 is a bright background.
    const LoadedDocument ice = read(header(1, 1, 0x08) + "A\x9c");
    EXPECT_TRUE(ice.document.look.iceColors);
    EXPECT_EQ(ice.document.cellAt(0, 0), 0x9C41);

    // A palette whose entry 1 is red and entry 4 blue: the attributes follow the colours.
    std::string palette(48, '\0');
    // An entry is three bytes, red, green, blue: entry 1's red is byte 1 * 3 = 3, and entry 4's
    // blue is byte 4 * 3 + 2 = 14.
    palette[3] = '\x2a';   // entry 1: red (6-bit levels)
    palette[14] = '\x2a';  // entry 4: blue
    const LoadedDocument painted = read(header(1, 1, 0x01) + palette + "A\x41");
    EXPECT_TRUE(painted.notes.paletteMapped);
    // The file's attribute 0x41 is background 4 on foreground 1. Entry 4 shows blue, which is PC
    // colour 1, and entry 1 shows red, PC colour 4, so both halves change and the result is 0x14.
    EXPECT_EQ(painted.document.cellAt(0, 0), 0x1441);

    // A font of its own is passed over; the cells after it are read.
    const LoadedDocument font = read(header(1, 1, 0x02) + std::string(16 * 256, 'f') + "A\x07");
    EXPECT_TRUE(font.notes.fontDropped);
    EXPECT_EQ(font.document.cellAt(0, 0), 0x0741);

    struct Refused {
        std::string bytes;
        const char* why;
    };
    // Flags 0x12 ask for a font and for 512 characters, so the filler has the doubled size. The
    // last case ends after four bytes, before the header is complete.
    const Refused refused[] = {
        {header(1, 1, 0x12) + std::string(16 * 512, 'f') + "A\x07", "512 characters"},
        {header(0, 0, 0), "no width or height"},
        {"XBIN", "header is missing"},
    };
    for (const Refused& r : refused) {
        // Only a fragment of the message is compared. An accepted file fails here too, since an
        // empty reason does not contain it.
        EXPECT_NE(read(r.bytes).refused.find(r.why), std::string::npos) << r.why;
    }
}

TEST(Xbin, AllRowsAndIceColoursSurviveAnsiToXbinToAnsi) {
    Document art = Document::filled(40, 0x0720);
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 80; ++col) {
            // Letters only, so no character can be taken for an ANSI control code. Bit 7 is set in
            // each attribute, so the colours depend on the iCE flag: row 1, column 2 gets 'D' with
            // 0x80 | 7 = 0x87.
            art.setCellAt(row, col,
                          makeCell(std::uint8_t('A' + (row + col) % 26),
                                   std::uint8_t(0x80 | (row * 5 + col) % 0x80)));
        }
    }
    art.look.iceColors = true;
    ExportedScreen ansi;
    ASSERT_TRUE(encodeDocument(ExportFormat::ansi, art, 0, "in.ans", ansi));
    const LoadedDocument fromAnsi = read(ansi.bytes, "in.ans");
    ExportedScreen xbin;
    ASSERT_TRUE(encodeDocument(ExportFormat::xbin, fromAnsi.document, 0, "out.xb", xbin));
    const LoadedDocument fromXbin = read(xbin.bytes, "out.xb");
    EXPECT_TRUE(fromXbin.document.look.iceColors);
    ExportedScreen again;
    ASSERT_TRUE(encodeDocument(ExportFormat::ansi, fromXbin.document, 0, "again.ans", again));
    const LoadedDocument back = read(again.bytes, "again.ans");
    // The comparison is with the art made above, not with an intermediate result, so a loss in any
    // of the three conversions shows.
    EXPECT_EQ(back.document.bytes, art.bytes);
    EXPECT_TRUE(back.document.look.iceColors);
}

TEST(Xbin, ThePictureOfAnXbinIsTheReferenceRenderers) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    KELVASTRUM_NEED(tool_check::onPath("ansilove"), "ansilove (Debian: ansilove) is missing");
    Document art = Document::filled(30, 0x0720);
    for (int i = 0; i < 30 * 80; ++i) {
        // Character 0 is replaced by 1. As 7 is odd, i * 7 % 256 takes all 256 attributes within
        // 256 cells, which covers each pair of foreground and background.
        art.setCellAt(
            i / 80, i % 80,
            makeCell(std::uint8_t(i % 256 == 0 ? 1 : i % 256), std::uint8_t(i * 7 % 256)));
    }
    art.look.iceColors = true;
    ExportedScreen xbin, ours;
    ASSERT_TRUE(encodeDocument(ExportFormat::xbin, art, 0, "art.xb", xbin));
    TempDir dir;
    dir.write("art.xb", Bytes(xbin.bytes.begin(), xbin.bytes.end()));
    const std::string command =
        "ansilove -q -o " + dir.file("reference.png") + " " + dir.file("art.xb") + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Our picture is drawn from the XBin bytes read back, so both renderers start from the same
    // file.
    const LoadedDocument loaded = read(xbin.bytes);
    ASSERT_TRUE(encodeDocument(ExportFormat::png, loaded.document, 0, "art.png", ours))
        << ours.error;
    const Bytes referenceBytes = dir.read("reference.png");
    Picture reference, picture;
    ASSERT_TRUE(decodePng(std::string(referenceBytes.begin(), referenceBytes.end()), reference));
    ASSERT_TRUE(decodePng(ours.bytes, picture));
    // The sizes are asserted first, so a different cell size is reported as such and not as a mass
    // of unequal pixels.
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    EXPECT_EQ(picture.rgb, reference.rgb);
}

}  // namespace
