#include "app/recovery_timing.h"

#include "app/recovery.h"
#include "console/console.h"

namespace {

constexpr long dayMs = 24L * 3600 * 1000;

class RecoveryTiming : public KeyboardWatch {
  public:
    void keyTaken() override {
        restingSince = -1;
        if (++keysSinceCopy >= recoveryKeyLimit) copyNow();
    }

    int keyboardResting() override {
        if (keysSinceCopy == 0) return -1;
        const long now = msOfDay(timeOfDay());
        if (restingSince < 0) restingSince = now;
        // The time of day turns over at midnight; a clock set back counts as a long rest.
        const long rested = ((now - restingSince) % dayMs + dayMs) % dayMs;
        if (rested >= recoveryRestMs) {
            copyNow();
            return -1;
        }
        return static_cast<int>(recoveryRestMs - rested);
    }

  private:
    void copyNow() {
        keysSinceCopy = 0;
        keepRecoveryCopy();
    }

    int keysSinceCopy = 0;
    long restingSince = -1;  // ms of the day the rest began, or -1 while keys come
};

RecoveryTiming timing;

}  // namespace

void watchKeyboardForRecovery() {
    timing = RecoveryTiming{};
    setKeyboardWatch(&timing);
}
