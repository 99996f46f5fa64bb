#include "app/recovery_timing.h"

#include "app/recovery.h"
#include "console/console.h"
#include "model/running_program.h"

namespace {

constexpr long dayMs = 24L * 3600 * 1000;

// The count and the rest it watches are the running program's (RecoveryPace).
class RecoveryTiming : public KeyboardWatch {
  public:
    void keyTaken() override {
        pace.restingSince = -1;
        if (++pace.keysSinceCopy >= recoveryKeyLimit) copyNow();
    }

    int keyboardResting() override {
        if (pace.keysSinceCopy == 0) return -1;
        const long now = msOfDay(timeOfDay());
        if (pace.restingSince < 0) pace.restingSince = now;
        // The time of day turns over at midnight; a clock set back counts as a long rest.
        const long rested = ((now - pace.restingSince) % dayMs + dayMs) % dayMs;
        if (rested >= recoveryRestMs) {
            copyNow();
            return -1;
        }
        return static_cast<int>(recoveryRestMs - rested);
    }

  private:
    void copyNow() {
        pace.keysSinceCopy = 0;
        keepRecoveryCopy();
    }

    RecoveryPace& pace = runningProgram.recoveryPace;
};

RecoveryTiming timing;

}  // namespace

void watchKeyboardForRecovery() {
    setKeyboardWatch(&timing);
}
