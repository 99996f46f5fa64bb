// The real editor when a file cannot be written: a save into the file-size limit, and a
// picture without its helper, are messages on the status row, not the end of the
// program, and leave no file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "pty_terminal.h"
#include "robust_fixture.h"
#include "temp_dir.h"

namespace {

using ptyterminal::PtyTerminal;

TEST(EditorWriteFailures, ASaveIntoTheFileSizeLimitIsAWriteError) {
    TempDir dir;
    const Bytes old = filledScreen(0x1F41);
    dir.write("work.scr", old);
    PtyTerminal program;
    program.start({.args = {"work.scr"}, .dir = dir.path(), .fileBytes = 64, .controlling = false});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.readUntil("OVRWRT"));
    ASSERT_TRUE(program.type("X\033[21~S\r"));
    EXPECT_TRUE(program.readUntil("WRITE ERROR")) << program.output();
    // Still running, and still taking keys.
    ASSERT_TRUE(program.type("E"));
    program.pump(300);
    EXPECT_FALSE(program.waitForEnd(0));
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(10));
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
    EXPECT_EQ(dir.read("work.scr"), old);
    for (const std::string& name : dir.names()) {
        EXPECT_EQ(name.rfind(".kelvastrum-", 0), std::string::npos) << name;
    }
}

// A copy of the program without its picture helper: T to a .PNG name says so on the
// status row and writes nothing.
TEST(EditorWriteFailures, APictureWithoutItsHelperIsAMessage) {
    TempDir dir;
    dir.write("work.scr", filledScreen(0x0720));
    const std::string program = dir.file("kelvastrum");
    std::filesystem::copy_file(KELVASTRUM_BINARY, program);
    PtyTerminal editor;
    editor.start(
        {.args = {"work.scr"}, .dir = dir.path(), .program = program, .controlling = false});
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(editor.readUntil("OVRWRT"));
    ASSERT_TRUE(editor.type("X\033[21~T"));
    ASSERT_TRUE(editor.readUntil("FILE NAME:"));
    ASSERT_TRUE(editor.type("PIC.PNG\r"));
    EXPECT_TRUE(editor.readUntil("NO PICTURE HELPER (kelvastrum-png) FOR")) << editor.output();
    editor.signal(SIGTERM);
    ASSERT_TRUE(editor.waitForEnd(10));
    EXPECT_FALSE(dir.exists("PIC.PNG"));
}

}  // namespace
