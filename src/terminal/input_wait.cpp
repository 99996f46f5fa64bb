#include "terminal/input_wait.h"

#include <poll.h>
#include <signal.h>

#include <ctime>

#include "terminal/terminal_signals.h"

short waitForInput(int fd, int timeoutMs) {
    if (timeoutMs == 0) {
        // A look without a wait cannot sleep through a signal: no masks to change.
        pollfd watch{fd, POLLIN, 0};
        return poll(&watch, 1, 0) > 0 ? watch.revents : 0;
    }
    // With the signals blocked, one that arrives after the look below stays pending until
    // ppoll lets it in, and then ends the wait at once.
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
