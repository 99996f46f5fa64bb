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

// Queues the storm of this seed and the keys that quit; with mouse, its random events
// go in among the keys.
void queueStorm(StormHost& host, unsigned seed, std::mt19937* mouse = nullptr) {
    for (const StormStep& step : keyStorm(seed, 1500)) {
        while (mouse != nullptr && (*mouse)() % 3 == 0) {
            const auto action = static_cast<MouseEvent::Action>((*mouse)() % 4);
            const int button = (*mouse)() % 4 == 0 ? static_cast<int>((*mouse)() % 4) : 1;
            host.mouse({action, button, static_cast<int>((*mouse)() % 27),
                        static_cast<int>((*mouse)() % 83), 0});
        }
        if (step.key != 0) {
            host.key(step.key);
        } else {
            host.pause(step.pauseMs);
        }
    }
    for (KeyCode k : settleAndQuit()) host.key(k);
}

TEST_F(KeyStorm, RandomKeysInEveryModeLeaveTheProgramWorking) {
    constexpr int storms = 40;
    int seen[4] = {};
    for (unsigned seed = 1; seed <= storms; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StormHost host;
        host.idleStepMs = 1;
        queueStorm(host, seed);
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

// The same storms with the mouse busy among the keys: presses, drags and releases of
// every button and the wheel, on any cell and a little beyond the screen, in every
// mode. The checks are the same, and drags reach the floating blocks too.
TEST_F(KeyStorm, TheMouseAmongRandomKeysLeavesTheProgramWorking) {
    constexpr int storms = 20;
    int floating = 0;
    for (unsigned seed = 1; seed <= storms; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StormHost host;
        host.idleStepMs = 1;
        std::mt19937 random(seed + 1000);
        queueStorm(host, seed, &random);
        const int code = runProgram({}, host);
        EXPECT_EQ(code, 0) << "the program did not quit";
        EXPECT_EQ(host.fault, "");
        floating += host.seen[static_cast<int>(WorkView::floating)];
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(floating, 0);
}

}  // namespace
