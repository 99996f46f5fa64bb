// Damaged and odd files named as screen images: each loads by the screen-image rules or
// is refused with its message, the program never blocks on one, and editing goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/editor_state.h"
#include "robust_fixture.h"
#include "unprivileged.h"

namespace {

// A program that blocked on a file would hang the test run: this ends it instead.
class Watchdog {
  public:
    Watchdog() { ::alarm(20); }
    ~Watchdog() { ::alarm(0); }
};

Bytes randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The copy after a load: 0x0720 everywhere, then the file's first 4000 bytes.
Bytes loadedCopy(const Bytes& file) {
    Bytes copy = filledScreen(0x0720);
    for (std::size_t i = 0; i < file.size() && i < copy.size(); ++i) copy[i] = file[i];
    return copy;
}

Bytes copyBytes() {
    Bytes bytes;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            Cell c = Scenario::copyCell(row, col);
            bytes.push_back(cellChar(c));
            bytes.push_back(cellAttr(c));
        }
    }
    return bytes;
}

std::string refusal(const std::string& name) {
    return "CAN'T OPEN OR FIND  \"" + name + "\"";
}

class OddFiles : public ScratchTest {};

TEST_F(OddFiles, ShortLongAndRandomFilesLoadByTheRules) {
    struct Case {
        const char* name;
        Bytes bytes;
        int inputFieldColor;  // after the load; it starts as 0
    };
    const Bytes big = randomBytes(100000, 1);
    const Bytes noise = randomBytes(4321, 2);
    const Case cases[] = {
        {"empty", {}, 0},
        {"one byte", {0x41}, 0},
        {"3999 bytes", randomBytes(3999, 3), 0},
        {"100000 bytes", big, big[4000]},
        {"random", noise, noise[4000]},
        {"all control codes", filledScreen(0x1B9B, 2001), 0x9B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("odd.scr", c.bytes);
        Scenario s;
        s.run({"odd.scr"});
        EXPECT_EQ(copyBytes(), loadedCopy(c.bytes));
        EXPECT_EQ(editorState.inputFieldColor, c.inputFieldColor);
        // The display shows the loaded screen under the status line.
        EXPECT_EQ(s.cell(0, 0), Scenario::copyCell(0, 0));
        EXPECT_EQ(s.cell(23, 79), Scenario::copyCell(23, 79));
        EXPECT_EQ(s.text(24, 0, 7), "F1-help");
    }
}

// Each refused name (a dot keeps ".scr" off), with the message it gets and editing afterwards.
void expectRefused(const std::string& name) {
    SCOPED_TRACE(name);
    Watchdog watchdog;
    {
        Scenario s;  // stops while the message shows
        s.run({name});
        EXPECT_EQ(s.text(24, 0, static_cast<int>(refusal(name).size())), refusal(name));
    }
    Scenario s;
    s.pause(2100).type("OK");
    EXPECT_EQ(s.run({name}), ScriptHost::stoppedCode);
    EXPECT_EQ(s.text(0, 0, 3), "OK ");
    EXPECT_EQ(s.cursorCol(), 2);
    EXPECT_EQ(s.text(24, 0, 7), "F1-help");
}

TEST_F(OddFiles, NamesThatAreNotRegularFilesAreRefusedWithoutBlocking) {
    std::filesystem::create_directory(dir.file("folder.scr"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.scr").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop.scr", dir.file("loop.scr"));
    std::filesystem::create_symlink("nowhere.scr", dir.file("dangling.scr"));
    std::filesystem::create_symlink("/dev/null", dir.file("null.scr"));
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.scr"));
    for (const char* name : {"folder.scr", "pipe.scr", "loop.scr", "dangling.scr", "missing.scr",
                             "null.scr", "zero.scr"}) {
        expectRefused(name);
    }
}

TEST_F(OddFiles, AFifoNamedInTheMenuIsRefusedAndTheMenuStays) {
    ASSERT_EQ(::mkfifo(dir.file("pipe.scr").c_str(), 0600), 0);
    Watchdog watchdog;
    Scenario s;
    s.skipTitle().keys({keys::f10, 'R'}).type("pipe.scr").keys({keys::enter});
    s.pause(2100).keys({'E'}).type("OK");
    s.run();
    EXPECT_EQ(s.text(0, 0, 3), "OK ");
    EXPECT_EQ(s.text(24, 0, 7), "F1-help");
}

// Root reads any file whatever its mode, so the case runs as an unprivileged user.
TEST_F(OddFiles, AFileWithoutReadPermissionIsRefused) {
    dir.write("secret.scr", filledScreen(0x1F41));
    ::chmod(dir.file("secret.scr").c_str(), 0);
    ::chmod(dir.path().c_str(), 0755);
    runUnprivileged([&] { expectRefused("secret.scr"); });
}

// Saving, exporting or generating onto a pipe or a directory is refused; the pipe stays
// a pipe and nothing waits on it.
TEST_F(OddFiles, WritingOntoAPipeOrADirectoryIsRefused) {
    ASSERT_EQ(::mkfifo(dir.file("pipe.scr").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe.bas").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.scr"));
    struct Case {
        KeyCode command;
        const char* name;
    };
    const Case cases[] = {
        {'S', "pipe.scr"}, {'S', "folder.scr"}, {'T', "pipe.txt"}, {'3', "pipe.bas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog watchdog;
        Scenario s;  // stops while the message shows
        s.skipTitle().type("X").keys({keys::f10, c.command}).type(c.name).keys({keys::enter});
        s.run();
        const std::string message = std::string("CAN'T CREATE  \"") + c.name + "\"";
        EXPECT_EQ(s.text(24, 0, static_cast<int>(message.size())), message);
    }
    for (const char* pipe : {"pipe.scr", "pipe.txt", "pipe.bas"}) {
        EXPECT_TRUE(std::filesystem::is_fifo(dir.file(pipe))) << pipe;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.scr")));
}

}  // namespace
