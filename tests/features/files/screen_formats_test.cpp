// Screens in and out of the editor in the ANSI-art world's files: .ans opened at start
// and by R, screen images that carry a SAUCE record, and the text export (T) writing
// ANSI art, PNG or HTML by the extension typed.
#include <gtest/gtest.h>

#include <string>

#include "features/files/ansi_reader.h"
#include "png_pixels.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A SAUCE record for an 80-column BinaryText file of 4000 bytes, as ANSI-art editors
// save one, with `comments` comment lines before it.
Bytes binaryTextTrailer(int comments) {
    std::string trailer = "\x1a";
    if (comments > 0) trailer += "COMNT" + std::string(std::size_t(64 * comments), 'c');
    std::string record = "SAUCE00" + std::string(35, ' ') + std::string(40, ' ') + "20240101";
    record += std::string("\xa0\x0f\x00\x00", 4);  // 4000
    record += std::string("\x05\x28", 2);          // BinaryText, 80 / 2
    record += std::string(8, '\0');
    record += char(comments);
    record += '\x04';
    record += std::string("IBM VGA") + std::string(15, '\0');
    return bytesOf(trailer + record);
}

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(ScreenFormats, AnAnsFileOpensAtStartAndFromTheMenu) {
    TempDir dir;
    // Blue from a clear, yellow text placed by the cursor, a full row that wraps.
    const std::string art = "\x1b[0;44m\x1b[2J\x1b[3;5H\x1b[1;33mMENU\x1b[10;1H\x1b[0m" +
                            std::string(80, '=') + "x\x1a" + "not drawn";
    dir.write("art.ANS", bytesOf(art));
    Scenario atStart;
    atStart.run({dir.file("art.ANS")});
    EXPECT_EQ(atStart.copyCell(2, 4), makeCell('M', 0x1E));
    EXPECT_EQ(atStart.copyCell(2, 7), makeCell('U', 0x1E));
    EXPECT_EQ(atStart.copyCell(9, 79), makeCell('=', 0x07));
    EXPECT_EQ(atStart.copyCell(10, 0), makeCell('x', 0x07));
    EXPECT_EQ(atStart.copyCell(10, 1), 0x1720);
    EXPECT_TRUE(atStart.host.beeps.empty());

    Scenario byMenu;
    byMenu.skipTitle().keys({keys::f10, 'R'}).type(dir.file("art.ANS")).keys({keys::enter});
    byMenu.keys({keys::del});  // the blank is now the most frequent cell: blue
    byMenu.run();
    EXPECT_EQ(byMenu.cell(2, 4), makeCell('M', 0x1E));
    EXPECT_EQ(byMenu.cell(0, 79), 0x1720);
}

TEST(ScreenFormats, ATallFileIsReadWhole) {
    TempDir dir;
    std::string art;
    for (int row = 0; row < 30; ++row) art += "row " + std::to_string(row) + "\r\n";
    dir.write("tall.ans", bytesOf(art));
    Scenario s;
    s.skipTitle().keys({keys::f10, 'R'}).type(dir.file("tall.ans")).keys({keys::enter, 'E'});
    s.keys({keys::altEnd});
    s.run();
    EXPECT_TRUE(s.host.beeps.empty());
    EXPECT_EQ(s.text(0, 0, 6), "row 5 ");
    EXPECT_EQ(s.copyText(24, 0, 7), "row 29 ");
}

TEST(ScreenFormats, AScreenImageWithSauceIsItsScreenAndItsEofByteNoColour) {
    TempDir dir;
    const Bytes screen = patternScreen();
    struct Case {
        const char* name;
        Bytes contents;
        std::size_t savedSize;  // 4001: the 4001st byte became the input-field colour
    };
    const Case cases[] = {
        {"plain.bin", screen, 4000},
        {"sauce.bin", joined(screen, binaryTextTrailer(0)), 4000},
        {"comments.bin", joined(screen, binaryTextTrailer(2)), 4000},
        {"own.scr", joined(screen, {0x1A}), 4001},  // the program's own: 0x1A is the colour
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.contents);
        Scenario s;
        s.keys({keys::f10, 'S', keys::enter}).run({dir.file(c.name)});
        const Bytes saved = dir.read(c.name);
        ASSERT_EQ(saved.size(), c.savedSize) << c.name;
        EXPECT_TRUE(std::equal(screen.begin(), screen.end(), saved.begin())) << c.name;
    }
}

TEST(ScreenFormats, TextExportWritesTheFormatItsExtensionNames) {
    TempDir dir;
    dir.enter();
    Bytes screen = filledScreen(0x1F41);
    screen[0] = 0x1B;  // two cells an ANSI file cannot hold as glyphs
    screen[2] = 0x0A;
    dir.write("in.scr", screen);
    auto exportAs = [&](const std::string& name) {
        Scenario s;
        s.keys({keys::f10, 'T'}).type(name).keys({keys::enter}).run({"in.scr"});
        return s;
    };

    Scenario ans = exportAs("OUT.ANS");
    const std::string note = "2 CELLS WRITTEN AS BLANKS IN  \"OUT.ANS\"";
    EXPECT_EQ(ans.text(24, 0, int(note.size())), note);
    const Bytes art = dir.read("OUT.ANS");
    const AnsiDecoder back = decodeAnsi(art);
    Bytes expected = screen;
    expected[0] = expected[2] = ' ';
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), back.screen().begin()));
    EXPECT_EQ(std::string(art.end() - 128, art.end() - 121), "SAUCE00");

    exportAs("out.png");
    const Bytes png = dir.read("out.png");
    Picture picture;
    if (pngSupported()) {
        ASSERT_TRUE(decodePng(std::string(png.begin(), png.end()), picture));
        EXPECT_EQ(picture.width, 720u);
        EXPECT_EQ(picture.height, 400u);
    }
    for (const char* name : {"out.htm", "OUT.HTML"}) {
        exportAs(name);
        const Bytes page = dir.read(name);
        EXPECT_EQ(std::string(page.begin(), page.begin() + 15), "<!DOCTYPE html>") << name;
    }
    exportAs("out.dat");
    EXPECT_EQ(dir.read("out.dat").size(), 2050u);  // any other name: the text

    Scenario failed = exportAs("missing/x.ans");
    const std::string refused = "CAN'T CREATE  \"missing/x.ans\"";
    EXPECT_EQ(failed.text(24, 0, int(refused.size())), refused);
}
