// The ASCII text export (menu T).
#include <gtest/gtest.h>

#include <string>

#include "scenario.h"
#include "temp_dir.h"

namespace {

// The export's layout is fixed: 25 rows of 80 blanks, each closed by CR LF, so 25 * 82 = 2050
// bytes with nothing after the last line end.
Bytes blankLines() {
    Bytes bytes;
    for (int row = 0; row < 25; ++row) {
        bytes.insert(bytes.end(), 80, ' ');
        bytes.push_back(0x0D);
        bytes.push_back(0x0A);
    }
    return bytes;
}

// The step of 82 counts the CR LF too: row 24, column 79 is byte 24 * 82 + 79 = 2047, just before
// the last line end. A column of 80 or more would overwrite a line end.
void put(Bytes& text, int row, int col, std::uint8_t character) {
    text[std::size_t(row * 82 + col)] = character;
}

}  // namespace

TEST(TextExport, ABlankScreenIs25LinesOf80Blanks) {
    TempDir dir;
    dir.enter();
    Scenario s;
    s.skipTitle().keys({keys::f10, 'T'}).type("blank.txt").keys({keys::enter});
    s.run();
    EXPECT_EQ(dir.read("blank.txt"), blankLines());
}

TEST(TextExport, OffersTXTAndWritesTheCopysCharactersOnly) {
    TempDir dir;
    dir.enter();
    // Every byte value but in varied colours; row 24 lies under the status line.
    Bytes screen = patternScreen();
    dir.write("MENU.scr", screen);
    Scenario s;
    s.keys({keys::f10, 'T', keys::enter}).run({"MENU.scr"});
    Bytes expected = blankLines();
    // The cast wraps at 256, so cell 13 must come out as a raw 0x0D, and so must cell 269: control
    // bytes are neither translated nor dropped.
    for (int i = 0; i < 2000; ++i) put(expected, i / 80, i % 80, std::uint8_t(i));
    EXPECT_EQ(dir.read("MENU.TXT"), expected);
}

TEST(TextExport, ATypedNameIsUsedAsTyped) {
    TempDir dir;
    dir.enter();
    Scenario s;
    // A character at row 24, column 79 (reached with the status line hidden), and the
    // top edge of a double-line box.
    s.skipTitle().keys({keys::pgDn, keys::end, keys::ctrlRight}).type("Z");
    s.keys({keys::home, 0xC9, 0xCD});
    // No extension is added to a typed name: the file read back below is plain NOTES.
    s.keys({keys::f10, 'T'}).type("NOTES").keys({keys::enter});
    s.run();
    Bytes expected = blankLines();
    put(expected, 24, 79, 'Z');
    put(expected, 0, 0, 0xC9);
    put(expected, 0, 1, 0xCD);
    EXPECT_EQ(dir.read("NOTES"), expected);
}

TEST(TextExport, FailuresAreReportedAndTheOldFileStays) {
    TempDir dir;
    dir.enter();
    dir.write("old.txt", {'o', 'l', 'd'});
    ::mkdir(dir.file("adir").c_str(), 0755);
    // The first name needs a directory that does not exist, the second is a directory itself. The
    // keys end at Enter, so the message is still on row 24 when it is checked.
    for (std::string name : {"missing/x.txt", "adir"}) {
        Scenario s;
        s.skipTitle().keys({keys::f10, 'T'}).type(name).keys({keys::enter});
        s.run();
        std::string shown = "CAN'T CREATE  \"" + name + "\"";
        EXPECT_EQ(s.text(24, 0, int(shown.size())), shown);
    }
    EXPECT_EQ(dir.read("old.txt"), (Bytes{'o', 'l', 'd'}));
}
