// The directory listing (menu D) over the host's directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "scenario.h"
#include "temp_dir.h"

namespace {

const std::string noField(25, ' ');

class Listing : public ::testing::Test {
  protected:
    void SetUp() override { dir.enter(); }
    void file(const std::string& name, std::size_t size = 0) { dir.write(name, Bytes(size, 'x')); }
    // Lists the directory specification; the script then runs out at the listing's next wait.
    Scenario& list(const std::string& spec) {
        s.skipTitle().keys({keys::f10, 'D'}).type(spec).keys({keys::enter});
        return s;
    }
    // The entry line as it stands on the screen: three fields and a blank.
    std::string line(int row) { return s.text(row, 0, 76); }
    std::string header() { return s.rowText(0); }
    TempDir dir;
    Scenario s;
};

}  // namespace

TEST_F(Listing, SevenEntriesMakeThreeLinesInSortOrder) {
    file("FOO", 1234);
    file("A.BAS", 10);
    file("B.BAS");
    file("A.COM", 5);
    file("C.TXT", 7);
    file(".hidden");
    list("").run();
    EXPECT_TRUE(std::regex_match(
        header(), std::regex("Directory using \" \\*\\.\\* \"      [0-9]+ bytes free     Sorted by "
                             "\\.EXT *")))
        << header();
    EXPECT_EQ(s.rowText(1), std::string(80, ' '));
    EXPECT_EQ(line(2),
              "   FOO     .       1234     A       .BAS      10     C       .TXT       7  "
              " ");
    EXPECT_EQ(line(3), "   .             <DIR>      B       .BAS       0  " + noField + " ");
    EXPECT_EQ(line(4), "   ..            <DIR>      A       .COM       5  " + noField + " ");
    EXPECT_EQ(s.rowText(5), std::string(80, ' '));
    EXPECT_EQ(s.text(6, 0, 22), "(ANY KEY TO CONTINUE) ");
    EXPECT_EQ(s.cursorRow(), 6);
    EXPECT_EQ(s.cursorCol(), 22);
    // The colours of a field, and of the header.
    EXPECT_EQ(s.attr(2, 0), 0x07);
    EXPECT_EQ(s.attr(2, 3), 0x0B);
    EXPECT_EQ(s.attr(2, 14), 0x0B);
    EXPECT_EQ(s.attr(2, 15), 0x03);
    EXPECT_EQ(s.attr(2, 23), 0x07);
    EXPECT_EQ(s.attr(0, 0), 0x0F);
    EXPECT_EQ(s.attr(0, 18), 0x0E);
    EXPECT_EQ(s.attr(6, 0), 0x0E);
}

TEST_F(Listing, AKeyAfterTheListingRedrawsTheMenu) {
    file("FOO");
    list("").keys({keys::f1});  // a function key counts as one key
    s.run();
    EXPECT_EQ(s.text(1, 5, 15), "      Utilities");
    EXPECT_EQ(s.text(20, 8, 10), std::string(10, ' '));
}

TEST_F(Listing, NothingFound) {
    struct Case {
        const char* spec;
        const char* shown;
    } cases[] = {{"nothing*", "nothing*"}, {"missing/", "missing/*.*"}, {"A:", "A:*.*"}};
    for (const Case& c : cases) {
        Scenario t;
        t.skipTitle().keys({keys::f10, 'D'}).type(c.spec).keys({keys::esc});  // Esc lists too
        t.run();
        std::string top = "Directory using \" " + std::string(c.shown) + " \"      ";
        EXPECT_EQ(t.text(0, 0, int(top.size())), top) << c.spec;
        EXPECT_EQ(t.text(3, 0, 12), "   NO FILES ") << c.spec;
        EXPECT_EQ(t.attr(3, 3), 0x0B);
        EXPECT_EQ(t.text(5, 0, 22), "(ANY KEY TO CONTINUE) ") << c.spec;
    }
    // No drives on this host: a drive letter has no free space.
    Scenario t;
    t.skipTitle().keys({keys::f10, 'D'}).type("A:").keys({keys::enter});
    t.run();
    EXPECT_EQ(t.text(0, 31, 34), "0 bytes free     Sorted by .EXT   ");
}

TEST_F(Listing, ADirectoryIsRecognisedByItsExactName) {
    ::mkdir("SUB", 0755);
    dir.write("SUB/INNER.TXT", Bytes(3, 'x'));
    list("SUB").run();
    EXPECT_EQ(s.text(0, 0, 29), "Directory using \" SUB/*.* \"  ");
    EXPECT_EQ(line(2),
              "   .             <DIR>      ..            <DIR>      INNER   .TXT       3  "
              " ");

    Scenario t;
    t.skipTitle().keys({keys::f10, 'D'}).type("sub").keys({keys::enter});
    t.run();
    EXPECT_EQ(t.text(0, 0, 25), "Directory using \" sub \"  ");
    EXPECT_EQ(t.text(2, 0, 51), "   SUB     .     <DIR>  " + noField + "  ");

    for (const char* spec : {"SUB/", "/", "."}) {
        Scenario u;
        u.skipTitle().keys({keys::f10, 'D'}).type(spec).keys({keys::enter});
        u.run();
        std::string top =
            "Directory using \" " + std::string(spec) + (spec[0] == '.' ? "/" : "") + "*.* \"  ";
        EXPECT_EQ(u.text(0, 0, int(top.size())), top);
    }
}

// A directory ended by "\" as on DOS is completed like one ended by "/"; "\" alone is
// the root.
TEST_F(Listing, ATrailingBackslashEndsADirectory) {
    ::mkdir("SUB", 0755);
    dir.write("SUB/INNER.TXT", Bytes(3, 'x'));
    list("SUB\\").run();
    EXPECT_EQ(s.text(0, 0, 29), "Directory using \" SUB/*.* \"  ");
    EXPECT_EQ(line(2),
              "   .             <DIR>      ..            <DIR>      INNER   .TXT       3  "
              " ");
    Scenario root;
    root.skipTitle().keys({keys::f10, 'D'}).type("\\").keys({keys::enter});
    root.run();
    EXPECT_EQ(root.text(0, 0, 26), "Directory using \" /*.* \"  ");
    EXPECT_NE(root.text(3, 0, 12), "   NO FILES ");
}

TEST_F(Listing, WildcardsMatchAsOnDos) {
    file("A.BAS");
    file("b.bas");
    file("C.TXT");
    file("FOO");
    file("FOO.BAR.BAZ");
    struct Case {
        const char* spec;
        const char* names;  // the first two names shown
    } cases[] = {
        {"*.bas", "A       .BAS|b       .bas"}, {"?.BAS", "A       .BAS|b       .bas"},
        {"FOO.*", "FOO     .   |FOO.BAR .BAZ"}, {"FOO.", "FOO     .   |            "},
        {"foo", "FOO     .   |            "},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.skipTitle().keys({keys::f10, 'D'}).type(c.spec).keys({keys::enter});
        t.run();
        EXPECT_EQ(t.text(2, 3, 12) + "|" + t.text(2, 28, 12), c.names) << c.spec;
    }
}

TEST_F(Listing, LongNamesAndLargeSizesAreFitted) {
    file("averyverylongname.extension");
    ASSERT_EQ(::truncate(dir.file("averyverylongname.extension").c_str(), 123456789), 0);
    ::mkfifo("pipe", 0644);  // listed, never opened
    list("").run();
    // Sorted: pipe (no extension), ".", "..", then the long name, in two lines.
    EXPECT_EQ(s.text(2, 0, 25), "   pipe    .          0  ");
    EXPECT_EQ(s.text(3, 25, 25), "   averyve\xAF.ex\xAF 120564K  ");
}

TEST_F(Listing, EachCharacterThatIsNotPrintableAsciiShowsAsOneQuestionMark) {
    file("caf\xC3\xA9");  // UTF-8
    file("caf\xE9");      // Latin-1
    file("x\xA9y");       // Latin-1, a byte that UTF-8 only has inside a sequence
    file("tab\tz");
    list("").run();
    // Sorted by the bytes of the names: caf\xC3\xA9, caf\xE9, tab\tz, x\xA9y, ".", "..".
    EXPECT_EQ(line(2),
              "   caf?    .          0     tab?z   .          0     .             <DIR>   "
              " ");
    EXPECT_EQ(line(3),
              "   caf?    .          0     x?y     .          0     ..            <DIR>   "
              " ");
}

TEST_F(Listing, PagesOf21Lines) {
    for (int i = 0; i < 61; ++i) file("F" + std::to_string(100 + i));
    list("").run();  // 63 entries with "." and "..": exactly 21 lines
    EXPECT_EQ(line(2).substr(0, 25), "   F100    .          0  ");
    EXPECT_EQ(line(22),
              "   F120    .          0     F141    .          0     ..            <DIR>   "
              " ");
    EXPECT_EQ(s.text(23, 0, 23), "ANY KEY TO CONTINUE..  ");
    EXPECT_EQ(s.attr(23, 0), 0x0E);

    Scenario t;
    t.skipTitle().keys({keys::f10, 'D', keys::enter, keys::f1});
    t.run();
    EXPECT_EQ(t.rowText(23), std::string(80, ' '));
    EXPECT_EQ(t.text(24, 0, 22), "(ANY KEY TO CONTINUE) ");

    file("F161");  // 22 lines: the last one takes the place of the page prompt
    Scenario u;
    u.skipTitle().keys({keys::f10, 'D', keys::enter, ' '});
    u.run();
    // The closing prompt scrolled the screen up one row.
    EXPECT_EQ(u.rowText(0), std::string(80, ' '));
    EXPECT_EQ(u.text(21, 0, 25), "   F120    .          0  ");
    EXPECT_EQ(u.text(22, 0, 76),
              "   F121    .          0     F143    .          0  " + noField + " ");
    EXPECT_EQ(u.rowText(23), std::string(80, ' '));
    EXPECT_EQ(u.text(24, 0, 22), "(ANY KEY TO CONTINUE) ");
}

TEST_F(Listing, MoreThanAThousandEntriesAreLeftOutWithANotice) {
    for (int i = 0; i < 1005; ++i) file("N" + std::to_string(10000 + i) + ".X");
    list("");
    for (int page = 0; page < 15; ++page) s.keys({' '});  // 334 lines
    s.run();
    EXPECT_EQ(s.text(24, 0, 22), "(ANY KEY TO CONTINUE) ");
    EXPECT_EQ(s.text(22, 0, 24), "   7 MORE NOT LISTED    ");
    // Kept: ".", ".." and the first 998 names; the last line holds entries 333 and 667.
    EXPECT_EQ(s.text(21, 0, 50), "   N10331  .X         0     N10665  .X         0  ");
    EXPECT_EQ(s.text(21, 50, 25), noField);
}
