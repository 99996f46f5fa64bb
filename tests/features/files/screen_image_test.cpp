// Screen images read at start and through the menu, saved back, and the failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "scenario.h"
#include "temp_dir.h"
#include "unprivileged.h"

namespace {

Bytes copyBytes() {
    Bytes bytes;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            Cell cell = Scenario::copyCell(row, col);
            bytes.push_back(cellChar(cell));
            bytes.push_back(cellAttr(cell));
        }
    }
    return bytes;
}

Bytes withColour(Bytes bytes, std::uint8_t colour) {
    bytes.push_back(colour);
    return bytes;
}

// Opens the file at start, then saves it back under the name offered (F10 S Enter).
Bytes loadAndSaveBack(TempDir& dir, const Bytes& contents) {
    dir.write("in.scr", contents);
    Scenario s;
    s.keys({keys::f10, 'S', keys::enter}).run({dir.file("in.scr")});
    return dir.read("in.scr");
}

}  // namespace

TEST(ScreenImage, FileNamedAtStartFillsTheScreenByteForByte) {
    TempDir dir;
    dir.write("in.scr", patternScreen());
    Scenario s;
    s.run({dir.file("in.scr")});
    EXPECT_EQ(copyBytes(), patternScreen());
    for (int col = 0; col < 80; ++col) {
        EXPECT_EQ(s.cell(3, col), makeCell(std::uint8_t(240 + col), std::uint8_t(255 - 240 - col)));
    }
    EXPECT_TRUE(s.host.beeps.empty());  // no message
}

TEST(ScreenImage, NameWithoutDotOpensTheScrFile) {
    TempDir dir;
    dir.write("menu.scr", filledScreen(0x1F41));
    Scenario s;
    s.run({dir.file("menu")});
    EXPECT_EQ(s.cell(5, 5), 0x1F41);
}

// Names typed as on DOS, in any case: the one file that matches letter case aside is
// read, and the name stays as typed, so saving writes that name.
TEST(ScreenImage, ANameMissingAsTypedReadsTheOneFileThatMatchesWithoutCase) {
    TempDir dir;
    dir.write("TEST.scr", filledScreen(0x1F41));
    Scenario r;
    r.skipTitle().keys({keys::f10, 'R'}).type(dir.file("TEST.SCR")).keys({keys::enter});
    r.run();
    EXPECT_EQ(r.cell(5, 5), 0x1F41);

    Scenario s;
    s.keys({keys::f10, 'S', keys::enter}).run({dir.file("test.SCR")});
    EXPECT_EQ(s.copyCell(5, 5), 0x1F41);
    EXPECT_TRUE(s.host.beeps.empty());  // no message
    EXPECT_EQ(dir.read("test.SCR"), filledScreen(0x1F41));
    EXPECT_EQ(dir.read("TEST.scr"), filledScreen(0x1F41));
}

TEST(ScreenImage, TwoFilesThatMatchWithoutCaseAreNeitherRead) {
    TempDir dir;
    dir.write("test.scr", filledScreen(0x1F41));
    dir.write("TEST.scr", filledScreen(0x1F42));
    Scenario s;
    s.run({dir.file("Test.SCR")});  // stops during the message's pause
    EXPECT_EQ(s.text(24, 0, 19), "CAN'T OPEN OR FIND ");
}

TEST(ScreenImage, RoundTripsKeepEveryByteAndTheInputFieldColour) {
    TempDir dir;
    EXPECT_EQ(loadAndSaveBack(dir, patternScreen()), patternScreen());
    EXPECT_EQ(loadAndSaveBack(dir, withColour(patternScreen(), 0x1A)),
              withColour(patternScreen(), 0x1A));
    // A colour byte of 0 means none: the save writes 4000 bytes.
    EXPECT_EQ(loadAndSaveBack(dir, withColour(patternScreen(), 0x00)), patternScreen());
    // Bytes after the colour are never read.
    Bytes longFile = withColour(patternScreen(), 0x4E);
    longFile.resize(5000, 0x33);
    EXPECT_EQ(loadAndSaveBack(dir, longFile), withColour(patternScreen(), 0x4E));
}

TEST(ScreenImage, ShortFilesFillTheRestWithGreyBlanks) {
    TempDir dir;
    dir.write("empty.scr", {});
    Scenario s;
    s.run({dir.file("empty.scr")});
    EXPECT_EQ(copyBytes(), filledScreen(0x0720));
    EXPECT_EQ(s.cell(24, 63), 0x0720);  // the blank Cell in the status line
    EXPECT_TRUE(s.host.beeps.empty());

    Bytes odd = filledScreen(0x1F41);
    odd.resize(3999);
    dir.write("odd.scr", odd);
    Scenario t;
    t.run({dir.file("odd.scr")});
    EXPECT_EQ(t.copyCell(24, 78), 0x1F41);
    EXPECT_EQ(t.copyCell(24, 79), 0x0741);  // character from the file, attribute 0x07
}

TEST(ScreenImage, AFileWithoutColourLeavesTheColourInForce) {
    TempDir dir;
    dir.write("coloured.scr", withColour(filledScreen(0x0720), 0x1E));
    dir.write("plain.scr", patternScreen());
    Scenario s;
    s.keys({keys::f10, 'R'}).type(dir.file("plain.scr")).keys({keys::enter});
    s.keys({keys::f10, 'S'}).type(dir.file("out.scr")).keys({keys::enter});
    s.run({dir.file("coloured.scr")});
    EXPECT_EQ(dir.read("out.scr"), withColour(patternScreen(), 0x1E));
}

TEST(ScreenImage, TheBlankBecomesTheMostFrequentCell) {
    struct Case {
        const char* what;
        Bytes screen;
        Cell blank;
    };
    // A tie goes to the value seen first.
    Bytes tie = filledScreen(0x1F41, 1000);
    Bytes rest = filledScreen(0x0720, 1000);
    tie.insert(tie.end(), rest.begin(), rest.end());
    // 100 distinct values, then a value that fills the rest of the screen: every cell is
    // counted, so it wins however late it first comes.
    Bytes late;
    for (int i = 0; i < 100; ++i) {
        late.push_back(std::uint8_t('!' + i));
        late.push_back(0x02);
    }
    Bytes tail = filledScreen(0x4E58, 1900);
    late.insert(late.end(), tail.begin(), tail.end());
    // Each value once: the first one wins.
    Bytes once;
    for (int i = 0; i < 2000; ++i) {
        once.push_back(std::uint8_t(i & 0xFF));
        once.push_back(std::uint8_t(i >> 8));
    }
    Case cases[] = {
        {"tie", tie, 0x1F41},
        {"all zero", filledScreen(0x0000), 0x0000},
        {"late value", late, 0x4E58},
        {"each once", once, 0x0000},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("s.scr", c.screen);
        Scenario s;
        s.run({dir.file("s.scr")});
        EXPECT_EQ(s.cell(24, 63), c.blank) << c.what;
        // Del pulls the blank in at the end of the row.
        Scenario t;
        t.keys({keys::del}).run({dir.file("s.scr")});
        EXPECT_EQ(t.cell(0, 79), c.blank) << c.what;
    }
}

TEST(ScreenImage, AFileThatCannotBeOpenedIsReportedOnTheStatusRow) {
    TempDir dir;
    ::mkdir(dir.file("adir.scr").c_str(), 0755);
    ::mkfifo(dir.file("pipe.scr").c_str(), 0644);
    for (const char* name : {"missing.scr", "adir.scr", "pipe.scr"}) {
        Scenario s;
        s.run({dir.file(name)});  // stops during the message's pause
        std::string shown = "CAN'T OPEN OR FIND  \"" + dir.file(name) + "\"";
        EXPECT_EQ(s.text(24, 0, int(shown.size())), shown) << name;
        EXPECT_EQ(s.attr(24, 0), 0x0C);
        EXPECT_EQ(s.attr(24, 20), 0x0E);
        ASSERT_EQ(s.host.beeps.size(), 1u);
        EXPECT_EQ(s.host.beeps[0].units, 100);

        Scenario after;  // a key ends the pause; the editor starts blank
        after.keys({' ', keys::right}).run({dir.file(name)});
        EXPECT_EQ(after.rowText(0), std::string(80, ' '));
        EXPECT_EQ(after.text(24, 14, int(std::strlen(name))), name);
    }
}

TEST(ScreenImage, AFailedSaveIsReportedAndTheOldFileStays) {
    TempDir dir;
    dir.write("old.scr", filledScreen(0x0131));
    ::mkdir(dir.file("adir.scr").c_str(), 0755);
    for (std::string target : {dir.file("missing/x.scr"), dir.file("adir.scr")}) {
        Scenario s;
        s.keys({keys::f10, 'S'}).type(target).keys({keys::enter});
        s.run({dir.file("old.scr")});
        std::string shown = "CAN'T CREATE  \"" + target + "\"";
        EXPECT_EQ(s.text(24, 0, int(shown.size())), shown);
        EXPECT_EQ(s.host.beeps.size(), 1u);
    }
    EXPECT_EQ(dir.read("old.scr"), filledScreen(0x0131));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// Permission bits do not stop root, so the save runs as an unprivileged user.
TEST(ScreenImage, AReadOnlyFileCannotBeCreated) {
    TempDir dir;
    dir.write("locked.scr", filledScreen(0x0131));
    ::chmod(dir.file("locked.scr").c_str(), 0444);
    // The directory is the user's own, so only the file's mode stands in the way.
    if (::geteuid() == 0 && ::chown(dir.path().c_str(), 65534, 65534) != 0) FAIL();
    ::chmod(dir.path().c_str(), 0755);
    runUnprivileged([&] {
        Scenario s;
        s.keys({keys::f10, 'S', keys::enter}).run({dir.file("locked.scr")});
        std::string shown = "CAN'T CREATE  \"" + dir.file("locked.scr") + "\"";
        EXPECT_EQ(s.text(24, 0, int(shown.size())), shown);
    });
    EXPECT_EQ(dir.read("locked.scr"), filledScreen(0x0131));
}

TEST(ScreenImage, SavingKeepsPermissionsAndLinks) {
    TempDir dir;
    dir.write("kept.scr", filledScreen(0x0131));
    ::chmod(dir.file("kept.scr").c_str(), 0640);
    ::symlink("kept.scr", dir.file("link.scr").c_str());
    Scenario s;
    s.keys({'x', keys::f10, 'S'}).type(dir.file("link.scr")).keys({keys::enter});
    s.run({dir.file("kept.scr")});
    struct stat info {};
    ASSERT_EQ(::lstat(dir.file("link.scr").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(dir.file("kept.scr").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    Bytes saved = dir.read("kept.scr");
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[0], 'x');
    EXPECT_EQ(dir.names().size(), 2u);  // no temporary file left behind
}
