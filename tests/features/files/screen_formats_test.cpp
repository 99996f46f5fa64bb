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

// An art file taller than the editor keeps, opened at start: the notice goes on the
// status row and leaves every cell of the work as the file drew it, on the display and
// in the copy that S saves.
TEST(ScreenFormats, TheNoticeOfDroppedRowsLeavesEveryCellOfTheArt) {
    TempDir dir;
    dir.enter();
    const char* colours[] = {"\x1b[0;44;37m", "\x1b[0;41;33m"};  // 0x17 and 0x46
    const std::uint8_t attrs[] = {0x17, 0x46};
    auto artCell = [&](int row, int col) {
        if (col == 79) return Cell{0x0720};  // each row is 79 characters long
        return makeCell(std::uint8_t('A' + (row + col) % 26), attrs[row % 2]);
    };
    std::string art;
    for (int row = 0; row < 10005; ++row) {
        art += colours[row % 2];
        for (int col = 0; col < 79; ++col) art += char(cellChar(artCell(row, col)));
        art += "\r\n";
    }
    dir.write("tall.ans", bytesOf(art));
    Scenario s;
    s.pause(2100).keys({keys::f10, 'S'}).type("copy.scr").keys({keys::enter});
    s.pause(2100).keys({'E'});  // past the note that the screen image holds 25 rows
    s.run({"tall.ans"});
    ASSERT_EQ(s.host.beeps.size(), 2u);  // the notice was shown
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(s.cell(row, col), artCell(row, col)) << row << "," << col;
        }
    }
    EXPECT_EQ(s.text(24, 0, 22), "F1-help  file[copy.scr");
    EXPECT_EQ(s.cell(24, 79), artCell(24, 79));
    const Bytes saved = dir.read("copy.scr");
    ASSERT_EQ(saved.size(), 4000u);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            const std::size_t at = std::size_t(row * 160 + col * 2);
            ASSERT_EQ(makeCell(saved[at], saved[at + 1]), artCell(row, col)) << row << "," << col;
        }
    }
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
        Scenario s;  // saved as a screen image, which holds the colour when one is set
        s.keys({keys::f10, 'S'}).type(dir.file("saved.scr")).keys({keys::enter});
        s.run({dir.file(c.name)});
        const Bytes saved = dir.read("saved.scr");
        ASSERT_EQ(saved.size(), c.savedSize) << c.name;
        EXPECT_TRUE(std::equal(screen.begin(), screen.end(), saved.begin())) << c.name;
    }
}

// S writes the format the name says: an art file read and saved stays that kind of file,
// and reads back as the same screen.
TEST(ScreenFormats, SaveWritesTheFormatItsNameSays) {
    TempDir dir;
    dir.enter();
    Bytes screen = filledScreen(0x1F41);
    for (int i = 0; i < 5; ++i) {
        screen[std::size_t((3 * 80 + 5 + i) * 2)] = std::uint8_t("SAVED"[i]);
        screen[std::size_t((3 * 80 + 5 + i) * 2 + 1)] = 0x4E;
    }
    screen.push_back(0x2F);  // an input-field colour, kept only by a screen image
    struct Case {
        const char* name;
        std::string begins;  // the file's first bytes
        std::size_t size;    // 0: any
        bool sauce;          // ends in a SAUCE record
    };
    const Case cases[] = {
        {"art.ans", "\x1b[", 0, true},
        {"art.BIN", std::string(screen.begin(), screen.begin() + 8), 4000 + 1 + 128, true},
        {"art.xb", "XBIN\x1a", 0, false},
        {"form.scr", std::string(screen.begin(), screen.begin() + 8), 4001, false},
        {"form.dat", std::string(screen.begin(), screen.begin() + 8), 4001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("in.scr", screen);
        Scenario s;  // opened from a screen image, saved under the name with Enter
        s.keys({keys::f10, 'S'}).type(c.name).keys({keys::enter, 'E'});
        s.run({"in.scr"});
        const Bytes saved = dir.read(c.name);
        ASSERT_GE(saved.size(), c.begins.size());
        EXPECT_EQ(std::string(saved.begin(), saved.begin() + c.begins.size()), c.begins);
        if (c.size != 0) {
            EXPECT_EQ(saved.size(), c.size);
        }
        if (c.sauce) {
            const std::string tail(saved.end() - 129, saved.end());
            EXPECT_EQ(tail.substr(0, 8),
                      "\x1a"
                      "SAUCE00");
        }
        Scenario again;  // read back, then saved over itself with Enter
        again.keys({keys::f10, 'S', keys::enter, 'E'});
        again.run({c.name});
        for (int row = 0; row < 25; ++row) {
            for (int col = 0; col < 80; ++col) {
                const std::size_t at = std::size_t(row * 160 + col * 2);
                ASSERT_EQ(again.copyCell(row, col), makeCell(screen[at], screen[at + 1]))
                    << row << "," << col;
            }
        }
        EXPECT_EQ(dir.read(c.name), saved);
    }
}

// A file with more rows than the editor keeps is not written over with 25 of them: S
// refuses on the status row and asks for another name.
TEST(ScreenFormats, SavingOverATallerFileIsRefused) {
    TempDir dir;
    dir.enter();
    std::string art;
    for (int row = 0; row < 10005; ++row) art += "row " + std::to_string(row) + "\r\n";
    dir.write("tall.ans", bytesOf(art));
    const std::string refusal = "MORE ROWS THAN THE EDITOR KEEPS, NOT SAVED  \"tall.ans\"";
    Scenario refused;  // stops during the refusal, past the notice of the rows dropped
    refused.pause(2100).keys({keys::f10, 'S', keys::enter});
    refused.run({"tall.ans"});
    EXPECT_EQ(refused.text(24, 0, int(refusal.size())), refusal);
    Scenario s;  // then the prompt again, empty, for another name
    s.pause(2100).keys({keys::f10, 'S', keys::enter, ' '});
    s.run({"tall.ans"});
    EXPECT_EQ(s.text(20, 8, 38), "FILE NAME:" + std::string(28, ' '));
    EXPECT_EQ(s.cursorCol(), 18);
    Scenario other;
    other.pause(2100).keys({keys::f10, 'S', keys::enter, ' '}).type("part.ans");
    other.keys({keys::enter, 'E'});
    other.run({"tall.ans"});
    EXPECT_EQ(dir.read("tall.ans"), bytesOf(art));
    EXPECT_TRUE(dir.exists("part.ans"));
    Scenario quitting;  // the save before quitting refuses too; Esc then quits unsaved
    quitting.pause(2100).keys({keys::f10, 'Q', 'y', keys::enter, keys::enter, ' ', keys::esc});
    EXPECT_EQ(quitting.run({"tall.ans"}), 0);
    EXPECT_EQ(dir.read("tall.ans"), bytesOf(art));

    std::string thirty;  // a file the editor holds whole is saved whole
    for (int row = 0; row < 30; ++row) thirty += "row " + std::to_string(row) + "\r\n";
    dir.write("thirty.ans", bytesOf(thirty));
    Scenario whole;
    whole.keys({keys::f10, 'S', keys::enter, 'E'});
    whole.run({"thirty.ans"});
    const Bytes saved = dir.read("thirty.ans");
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("row 29"), std::string::npos);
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
