// The source generation driver's files: the dBASE pair and its dialect question, the one
// file of the other languages, and what a failed write leaves.
#include <sys/resource.h>

#include <csignal>

#include "driver_fixture.h"

TEST_F(DriverTest, TheDialectQuestion) {
    EXPECT_FALSE(generate('2', dir.file("SCREEN.PRG")));
    EXPECT_EQ(shown(13, 35, 1), "\xDA");
    EXPECT_EQ(shown(15, 37, 12), "2.  dBASE II");
    EXPECT_EQ(shown(16, 37, 13), "3.  dBASE III");
    EXPECT_EQ(shown(17, 37, 14), "4.  dBASE III+");
    EXPECT_EQ(shown(18, 37, 10), "    select");
    EXPECT_EQ(attrAt(18, 41), 0x0E);
    EXPECT_EQ(attrAt(17, 37), 0x0F);
    EXPECT_EQ(cursorRow(), 18);
    EXPECT_EQ(cursorCol(), 37);
}

TEST_F(DriverTest, AnUnknownDialectLeavesTwoEmptyFiles) {
    host.type("5");
    ASSERT_TRUE(generate('2', dir.file("SCREEN.PRG")));
    EXPECT_EQ(shown(18, 37, 1), "5");
    EXPECT_TRUE(dir.read("SCREEi.PRG").empty());
    EXPECT_TRUE(dir.read("SCREEo.PRG").empty());
    EXPECT_EQ(dir.names().size(), 2u);
}

// Esc, or any other answer: nothing is generated, and programs written before keep what
// they held.
TEST_F(DriverTest, AnUnknownDialectLeavesExistingProgramsAsTheyWere) {
    dir.write("SCREEi.PRG", {'i'});
    dir.write("SCREEo.PRG", {'o'});
    host.key(keys::esc);
    ASSERT_TRUE(generate('2', dir.file("SCREEN.PRG")));
    EXPECT_EQ(dir.read("SCREEi.PRG"), (Bytes{'i'}));
    EXPECT_EQ(dir.read("SCREEo.PRG"), (Bytes{'o'}));
    EXPECT_EQ(dir.names().size(), 2u);
    EXPECT_TRUE(host.beeps.empty());
}

TEST_F(DriverTest, AKnownDialectWritesBothPrograms) {
    TestScreen screen;
    screen.text(0, 0, "Name:", 0x07).text(0, 6, "    ", 0x1F);
    useScreen(screen, 0x1F);
    host.type("3");
    ASSERT_TRUE(generate('2', dir.file("SCREEN.PRG")));
    EXPECT_FALSE(dir.read("SCREEi.PRG").empty());
    EXPECT_FALSE(dir.read("SCREEo.PRG").empty());
    EXPECT_FALSE(dir.exists("SCREEN.PRG"));
}

TEST_F(DriverTest, WhenTheSecondDbaseFileCannotBeCreatedTheFirstStaysAsItWas) {
    dir.write("SCREEi.PRG", {'o', 'l', 'd'});
    ASSERT_EQ(::mkdir(dir.file("SCREEo.PRG").c_str(), 0755), 0);  // a directory: not a file
    host.pause(2100);
    ASSERT_TRUE(generate('2', dir.file("SCREEN.PRG")));
    EXPECT_EQ(host.beeps.size(), 1u);
    EXPECT_EQ(dir.read("SCREEi.PRG"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.names().size(), 2u);
}

TEST_F(DriverTest, CAndPascalWriteOneFileWithoutAWindow) {
    TestScreen screen;
    screen.text(0, 0, "Hello", 0x07);
    useScreen(screen, 0);
    ASSERT_TRUE(generate('1', dir.file("HELLO.C")));
    ASSERT_TRUE(generate('4', dir.file("HELLO.PAS")));
    EXPECT_FALSE(dir.read("HELLO.C").empty());
    EXPECT_FALSE(dir.read("HELLO.PAS").empty());
    EXPECT_NE(shown(13, 35, 1), "\xDA");
    EXPECT_EQ(dir.names().size(), 2u);
}

namespace {

// Lets the process write files of at most `bytes` bytes until the end of the scope; a
// longer write fails instead of raising a signal.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

}  // namespace

TEST_F(DriverTest, AFailedWriteIsReportedOnceAndTheOldFileStays) {
    TestScreen screen;
    for (int row = 0; row < screenRows; ++row) screen.text(row, 0, "line of text", 0x07);
    useScreen(screen, 0);
    dir.write("T.BAS", {'o', 'l', 'd'});
    host.type("\r\r").pause(2100).pause(2100);
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(generate('3', dir.file("T.BAS")));
    }
    EXPECT_EQ(host.beeps.size(), 1u);
    EXPECT_EQ(dir.read("T.BAS"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.names().size(), 1u);
    host.type("\r\r");
    FileSizeLimit limit(100);
    EXPECT_FALSE(generate('3', dir.file("T.BAS")));
    const std::string message = "WRITE ERROR TO  \"" + dir.file("T.BAS") + "\"";
    EXPECT_EQ(shown(24, 0, static_cast<int>(message.size())), message);
}

TEST_F(DriverTest, AFailedDbaseWriteIsReportedWithTheGivenNameAndBothOldFilesStay) {
    TestScreen screen;
    for (int row = 0; row < screenRows; ++row)
        screen.text(row, 0, "Field:", 0x07).text(row, 7, "x", 0x1F);
    useScreen(screen, 0x1F);
    dir.write("SCREEi.PRG", {'i'});
    dir.write("SCREEo.PRG", {'o'});
    host.type("3").pause(2100).pause(2100);
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(generate('2', dir.file("SCREEN.PRG")));
    }
    EXPECT_EQ(host.beeps.size(), 2u);  // once for each program
    EXPECT_EQ(dir.read("SCREEi.PRG"), (Bytes{'i'}));
    EXPECT_EQ(dir.read("SCREEo.PRG"), (Bytes{'o'}));
    EXPECT_EQ(dir.names().size(), 2u);
    host.type("3");
    FileSizeLimit limit(100);
    EXPECT_FALSE(generate('2', dir.file("SCREEN.PRG")));
    const std::string message = "WRITE ERROR TO  \"" + dir.file("SCREEN.PRG") + "\"";
    EXPECT_EQ(shown(24, 0, static_cast<int>(message.size())), message);
}
