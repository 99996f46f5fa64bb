// The timed wait and the framed window, over the script host's clock and screen.
#include "model/work_screen.h"

#include <gtest/gtest.h>

#include "app/program_reset.h"
#include "console/console.h"
#include "console/script_host.h"
#include "model/editor_state.h"
#include "scenario.h"
#include "screens/window.h"

namespace {

class WorkScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        host = ScriptHost{};
        attachConsole(host);
        setupConsole();
        editorState.charColor = 0x07;  // as start-up sets it
    }
    ScriptHost host;
};

constexpr long msOf(int hours, int minutes, int seconds, int ms) {
    return ((hours * 60L + minutes) * 60 + seconds) * 1000 + ms;
}

TEST_F(WorkScreenTest, WaitSecondsCountsWholeSecondsAcrossMidnight) {
    // The clock is read in whole seconds, so the wait ends when the seconds field has
    // moved on n times: between n - 1 and n seconds.
    struct Case {
        const char* name;
        long startMs;
        int seconds;
        long endMs;
    };
    const Case cases[] = {
        {"on a whole second", msOf(12, 0, 0, 0), 2, msOf(12, 0, 2, 0)},
        {"late in a second", msOf(12, 0, 0, 990), 2, msOf(12, 0, 2, 0)},
        {"over midnight", msOf(23, 59, 59, 500), 2, msOf(24, 0, 1, 0)},
        {"zero", msOf(12, 0, 0, 0), 0, msOf(12, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SetUp();
        host.nowMs = c.startMs;
        host.pause(5000);
        waitSeconds(c.seconds);
        EXPECT_GE(host.nowMs, c.endMs) << c.name;
        EXPECT_LE(host.nowMs, c.endMs + host.idleStepMs) << c.name;
    }
}

TEST_F(WorkScreenTest, WaitSecondsEndsAtAKeyAndEatsIt) {
    host.pause(300).key('k').key('n');
    const long start = host.nowMs;
    waitSeconds(2);
    EXPECT_LT(host.nowMs - start, 400);
    EXPECT_EQ(pollKey(), 'n');

    SetUp();  // a wait of 0 seconds reads no key at all
    host.key('k');
    waitSeconds(0);
    EXPECT_EQ(pollKey(), 'k');
}

TEST_F(WorkScreenTest, ReplaceCellMatchesCharacterAndAttributeInTheCopyOnly) {
    setCopyCellAt(0, 0, 0x0720);
    setCopyCellAt(0, 1, 0x1720);  // same character, other colour
    setCopyCellAt(24, 79, 0x0720);
    replaceCell(0x0720, 0x1FB0);
    EXPECT_EQ(copyCellAt(0, 0), 0x1FB0);
    EXPECT_EQ(copyCellAt(0, 1), 0x1720);
    EXPECT_EQ(copyCellAt(24, 79), 0x1FB0);
    EXPECT_EQ(Scenario::cell(0, 0), 0x0720);  // the display is not touched
    replaceCell(0x1720, 0x1720);
    EXPECT_EQ(copyCellAt(0, 1), 0x1720);
}

TEST_F(WorkScreenTest, DrawWindowFramesAFilledRectangle) {
    // Rows 13..20, columns 35..75: the window the line-number dialog uses.
    drawWindow(13, 35, 20, 75, 0x0A, 0x1F);
    EXPECT_EQ(Scenario::cell(13, 35), 0x0ADA);
    EXPECT_EQ(Scenario::cell(13, 75), 0x0ABF);
    EXPECT_EQ(Scenario::cell(20, 35), 0x0AC0);
    EXPECT_EQ(Scenario::cell(20, 75), 0x0AD9);
    for (int col = 36; col <= 74; ++col) {
        EXPECT_EQ(Scenario::cell(13, col), 0x0AC4) << col;
        EXPECT_EQ(Scenario::cell(20, col), 0x0AC4) << col;
    }
    for (int row = 14; row <= 19; ++row) {
        EXPECT_EQ(Scenario::cell(row, 35), 0x0AB3) << row;
        EXPECT_EQ(Scenario::cell(row, 75), 0x0AB3) << row;
        for (int col = 36; col <= 74; ++col) EXPECT_EQ(Scenario::cell(row, col), 0x1F20);
    }
    // Nothing outside the frame is touched.
    EXPECT_EQ(Scenario::cell(12, 35), 0x0720);
    EXPECT_EQ(Scenario::cell(21, 75), 0x0720);
    EXPECT_EQ(Scenario::cell(16, 34), 0x0720);
    EXPECT_EQ(Scenario::cell(16, 76), 0x0720);
    EXPECT_EQ(editorState.charColor, 0x1F);
}

}  // namespace
