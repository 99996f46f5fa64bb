// The source generation driver's files: the dBASE pair and its dialect question, the one
// file of the other languages, and what a failed write leaves.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "driver_fixture.h"
#include "features/codegen/generate_source.h"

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

// A form with a field on every row: both dBASE programs have something to say.
TestScreen fieldOnEveryRow() {
    TestScreen screen;
    for (int row = 0; row < screenRows; ++row)
        screen.text(row, 0, "Field:", 0x07).text(row, 7, "x", 0x1F);
    return screen;
}

TEST_F(DriverTest, AFailedDbaseWriteNamesTheFailedProgramAndBothOldFilesStay) {
    useScreen(fieldOnEveryRow(), 0x1F);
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
    const std::string message = "WRITE ERROR TO  \"" + dir.file("SCREEi.PRG") + "\"";
    EXPECT_EQ(shown(24, 0, static_cast<int>(message.size())), message);
}

// The pair is one save. A failure between the two files, while the second is written
// or put in place after the first, leaves both as they were (a new first file goes
// again), and the failure names the file that failed.
TEST_F(DriverTest, TheDbasePairIsReplacedTogetherOrNotAtAll) {
    useScreen(fieldOnEveryRow(), 0x1F);
    const std::string input = dir.file("SCREEi.PRG");
    const std::string output = dir.file("SCREEo.PRG");
    auto run = [&](const std::function<void()>& between) {
        GeneratorInput in{&workScreenCopy, 0x1F, 0x0720, 0, dir.file("SCREEN.PRG")};
        return writeSourceFiles(*sourceTargetForKey('2'), in,
                                [&](const SourceTarget&, GeneratorInput& options) {
                                    options.dbaseDialect = '3';
                                    between();
                                    return true;
                                });
    };
    ASSERT_EQ(run([] {}).status, SourceResult::Status::written);
    const std::size_t inputSize = dir.read("SCREEi.PRG").size();
    const std::size_t outputSize = dir.read("SCREEo.PRG").size();
    ASSERT_NE(inputSize, outputSize);
    // The limit lets the smaller program be written, not the larger.
    const std::string larger = inputSize > outputSize ? input : output;

    for (const bool firstIsNew : {false, true}) {
        for (const std::string& name : dir.names()) std::filesystem::remove_all(dir.file(name));
        const Bytes firstBefore = firstIsNew ? Bytes{} : Bytes{'i'};
        if (!firstIsNew) dir.write("SCREEi.PRG", firstBefore);
        dir.write("SCREEo.PRG", {'o'});
        SourceResult result;
        {
            FileSizeLimit limit(std::min(inputSize, outputSize));
            result = run([] {});
        }
        EXPECT_EQ(result.status, SourceResult::Status::writeError);
        EXPECT_EQ(result.failedNames, std::vector<std::string>{larger});
        EXPECT_EQ(result.error, EFBIG);
        EXPECT_EQ(dir.exists("SCREEi.PRG"), !firstIsNew);
        EXPECT_EQ(dir.read("SCREEi.PRG"), firstBefore);
        EXPECT_EQ(dir.read("SCREEo.PRG"), (Bytes{'o'}));

        // Both written in full, and the second cannot take its place: a directory
        // stands there by then.
        result = run([&] {
            std::filesystem::remove(output);
            std::filesystem::create_directory(output);
        });
        EXPECT_EQ(result.failedNames, std::vector<std::string>{output});
        EXPECT_EQ(dir.exists("SCREEi.PRG"), !firstIsNew);
        EXPECT_EQ(dir.read("SCREEi.PRG"), firstBefore);
        EXPECT_EQ(dir.names().size(), firstIsNew ? 1u : 2u) << "a temporary file stayed";
    }
}
