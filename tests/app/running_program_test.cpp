// A run leaves nothing behind for the next one in the same process: each starts from the
// program's state before start-up.
#include <gtest/gtest.h>

#include <string>

#include "scenario.h"

namespace {

using namespace keys;

TEST(RunningProgram, ASecondRunStartsFromNothing) {
    // The first run leaves every part of the state changed: the status line on top,
    // insert mode, a line style, a direction, a marked and copied block, undo steps.
    Scenario first;
    first.skipTitle().keys({pgUp, ins, f2, f4}).type("ab");
    first.keys({f5, right, enter, f7, down, enter});
    first.run();
    ASSERT_EQ(first.text(0, 0, 7), "F1-help");

    Scenario fresh;
    fresh.skipTitle().run();
    Scenario second;
    second.skipTitle().keys({altBackspace}).type("c");
    second.run();
    EXPECT_EQ(second.rowText(24).substr(0, 31), fresh.rowText(24).substr(0, 31));
    EXPECT_EQ(second.rowText(24).substr(33), fresh.rowText(24).substr(33));
    EXPECT_EQ(second.text(24, 33, 6), "OVRWRT");
    EXPECT_EQ(second.rowText(0), "c" + std::string(79, ' '));
    EXPECT_EQ(second.host.beeps.size(), 1u) << "nothing to undo";
}

}  // namespace
