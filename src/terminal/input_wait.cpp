#include "terminal/input_wait.h"

#include <poll.h>
#include <signal.h>

#include <ctime>

#include "terminal/terminal_signals.h"

namespace {

// Without a wake pipe: with the signals blocked, one that arrives after the look below
// stays pending until ppoll lets it in, and then ends the wait at once.
short waitMasked(int fd, int timeoutMs) {
    const sigset_t handled = handledSignals();
    sigset_t normal;
    pthread_sigmask(SIG_BLOCK, &handled, &normal);
    short events = 0;
    if (!signalWaiting()) {
        pollfd watch{fd, POLLIN, 0};
        timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000};
        if (ppoll(&watch, 1, timeoutMs < 0 ? nullptr : &limit, &normal) > 0) {
            events = watch.revents;
        }
    }
    pthread_sigmask(SIG_SETMASK, &normal, nullptr);
    return events;
}

}  // namespace

short waitForInput(int fd, int timeoutMs) {
    if (timeoutMs == 0) {
        // A look without a wait cannot sleep through a signal: no masks to change.
        pollfd watch{fd, POLLIN, 0};
        return poll(&watch, 1, 0) > 0 ? watch.revents : 0;
    }
    const int wakeFd = signalWakeFd();
    if (wakeFd < 0) return waitMasked(fd, timeoutMs);
    // A signal that comes after this look leaves a byte in the wake pipe, which ends the
    // wait at once: one system call, and the signal masks stay as they are.
    if (signalWaiting()) return 0;
    pollfd watch[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (poll(watch, 2, timeoutMs) <= 0) return 0;
    if (watch[1].revents != 0) drainSignalWakes();
    return watch[0].revents;
}
