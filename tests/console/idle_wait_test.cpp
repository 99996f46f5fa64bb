// How long the program lets the host wait for a key: without end while nothing is
// pending (the editor, a prompt, the panel, the menu, the help page), until the
// deadline in a timed wait (the title's pause, a status message).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_reset.h"
#include "app/run_program.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/script_host.h"
#include "model/editor_state.h"
#include "scenario.h"

namespace {

constexpr long noonMs = 12L * 3600 * 1000;

TimeOfDay at(long msOfDay) {
    return {static_cast<int>(msOfDay / 3600000), static_cast<int>(msOfDay / 60000 % 60),
            static_cast<int>(msOfDay / 1000 % 60), static_cast<int>(msOfDay / 10 % 100)};
}

class WakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        attachConsole(host);
        host.nowMs = noonMs;
        host.pause(100000);
    }
    int waitAsked() {
        EXPECT_EQ(pollKey(), 0);
        return host.lastIdleTimeoutMs;
    }
    ScriptHost host;
};

TEST_F(WakeTest, WithNothingAskedTheWaitHasNoEnd) {
    EXPECT_EQ(waitAsked(), -1);
}

TEST_F(WakeTest, TheEarliestTimeAskedEndsTheWaitAndIsForgottenWhenReached) {
    wakeAt(at(noonMs + 2000));
    wakeAt(at(noonMs + 500));
    EXPECT_EQ(waitAsked(), 500);  // asked before the clock moved on
    host.nowMs = noonMs + 500;
    EXPECT_EQ(waitAsked(), 0);  // reached: the wait ends at once, and it is forgotten
    EXPECT_EQ(waitAsked(), 1500 - host.idleStepMs);
    cancelWake(at(noonMs + 2000));
    EXPECT_EQ(waitAsked(), -1);
}

TEST_F(WakeTest, TimesAcrossMidnightAndAClockSetBack) {
    host.nowMs = 24L * 3600 * 1000 - 300;  // 23:59:59.70
    wakeAt(at(200));                       // 00:00:00.20
    EXPECT_EQ(waitAsked(), 500);
    cancelWake(at(200));
    // Set back by an hour after asking: the wait never lasts longer than it was asked to.
    host.nowMs = noonMs;
    wakeAt(at(noonMs + 1000));
    host.nowMs = noonMs - 3600 * 1000;
    EXPECT_EQ(waitAsked(), 1000);
}

// Records what each wait asked for, with the screen's line that says where it was.
struct WaitLog : ScriptHost {
    struct Wait {
        int timeoutMs;
        std::string where;
    };
    std::vector<Wait> waits;
    void idle(int timeoutMs) override {
        waits.push_back({timeoutMs, Scenario::rowText(probeRow)});
        ScriptHost::idle(timeoutMs);
    }
    int probeRow = 0;
    // The time-outs of the waits whose probe row holds the text.
    std::vector<int> timeoutsWhere(const std::string& text) const {
        std::vector<int> found;
        for (const Wait& wait : waits) {
            if (wait.where.find(text) != std::string::npos) found.push_back(wait.timeoutMs);
        }
        return found;
    }
};

TEST(IdleWaits, OnlyTheTimedWaitsHaveAnEnd) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;  // after the title, each followed by a pause
        int probeRow;
        const char* shows;  // on the probe row while the wait lasts
    };
    const Case cases[] = {
        {"editor", {}, 24, "F1-help"},
        {"settings panel", {keys::f3}, 23, "CHANGE:"},
        {"utilities menu", {keys::f10}, 1, "Utilities"},
        {"file name prompt", {keys::f10, 'R'}, 20, "FILE NAME:"},
        {"help page", {keys::f1}, 24, "F1-help"},
    };
    for (const Case& c : cases) {
        WaitLog host;
        host.probeRow = c.probeRow;
        host.pause(2500);
        // Long enough for the recovery copy's quiet time after a key to pass.
        for (KeyCode key : c.keys) host.key(key).pause(2500);
        runProgram({}, host);
        const std::vector<int> found = host.timeoutsWhere(c.shows);
        ASSERT_FALSE(found.empty()) << c.name;
        // Until the copy falls due the wait ends then; once it is seen to, without end.
        for (int timeout : found) EXPECT_LE(timeout, 2000) << c.name;
        EXPECT_EQ(found.back(), -1) << c.name;
    }
    // The title's two seconds: each wait lasts at most until the seconds field has moved
    // on twice.
    WaitLog title;
    title.probeRow = 4;
    title.pause(2500);
    runProgram({}, title);
    const std::vector<int> found = title.timeoutsWhere("SCREEN DESIGNER");
    ASSERT_FALSE(found.empty());
    for (int timeout : found) {
        EXPECT_GE(timeout, 0);
        EXPECT_LE(timeout, 2000);
    }
}

TEST(IdleWaits, AStatusMessageWaitsForItsDeadline) {
    WaitLog host;
    host.probeRow = 24;
    host.pause(2500).keys({keys::f10, 'S'}).type("no/such/dir/x").key(keys::enter).pause(3000);
    runProgram({}, host);
    const std::vector<int> found = host.timeoutsWhere("CAN'T CREATE");
    ASSERT_FALSE(found.empty());
    for (int timeout : found) {
        EXPECT_GE(timeout, 0);
        EXPECT_LE(timeout, 2000);
    }
}

}  // namespace
