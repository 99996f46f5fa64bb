// The real editor under a file-size limit: a save that runs into it is a write error on
// the status row, not the end of the program, and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "../files/temp_dir.h"
#include "pty_program.h"
#include "robust_fixture.h"

namespace {

TEST(WriteLimit, ASaveIntoTheFileSizeLimitIsAWriteError) {
    TempDir dir;
    const Bytes old = filledScreen(0x1F41);
    dir.write("work.scr", old);
    PtyProgram program(dir.path(), "work.scr", 64);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.readUntil("OVRWRT"));
    ASSERT_TRUE(program.type("X\033[21~S\r"));
    EXPECT_TRUE(program.readUntil("WRITE ERROR")) << program.shown;
    // Still running, and still taking keys.
    ASSERT_TRUE(program.type("E"));
    program.readFor(300);
    EXPECT_FALSE(program.waitForEnd(0));
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(10));
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
    EXPECT_EQ(dir.read("work.scr"), old);
    for (const std::string& name : dir.names()) {
        EXPECT_EQ(name.rfind(".kelvastrum-", 0), std::string::npos) << name;
    }
}

}  // namespace
