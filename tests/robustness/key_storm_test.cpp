// Storms of random keys through the script host: the program never fails, the status
// line is intact whenever the editor waits for a key, the cursor stays on the screen,
// and quitting still works at the end.
#include "key_storm.h"

#include <gtest/gtest.h>

#include <string>

#include "app/recovery.h"
#include "app/run_program.h"
#include "robust_fixture.h"
#include "storm_host.h"

namespace {

class KeyStorm : public ScratchTest {};

TEST_F(KeyStorm, RandomKeysInEveryModeLeaveTheProgramWorking) {
    constexpr int storms = 40;
    constexpr int keysPerStorm = 1500;
    int seen[4] = {};
    for (unsigned seed = 1; seed <= storms; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StormHost host;
        host.idleStepMs = 1;
        for (const StormStep& step : keyStorm(seed, keysPerStorm)) {
            if (step.key != 0) {
                host.key(step.key);
            } else {
                host.pause(step.pauseMs);
            }
        }
        for (KeyCode k : settleAndQuit()) host.key(k);
        const int code = runProgram({}, host);
        EXPECT_EQ(code, 0) << "the program did not quit";
        EXPECT_EQ(host.fault, "");
        for (int v = 0; v < 4; ++v) seen[v] += host.seen[v];
        if (::testing::Test::HasFailure()) break;
    }
    // The storms reached editing, the overlays and floating blocks.
    EXPECT_GT(seen[static_cast<int>(WorkView::display)], 0);
    EXPECT_GT(seen[static_cast<int>(WorkView::copy)], 0);
    EXPECT_GT(seen[static_cast<int>(WorkView::floating)], 0);
}

}  // namespace
