#include "terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace {

constexpr std::array<int, 4> stopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array<int, 3> stateSignals = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array<int, 7> crashSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                             SIGABRT, SIGTRAP, SIGSYS};

// Everything a handler touches: plain data, written before the handlers can run.
struct CrashRestore {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios modes{};
    char bytes[256] = {};
    std::size_t length = 0;
};

struct SignalState {
    volatile sig_atomic_t stopSignal = 0;
    volatile sig_atomic_t windowChanged = 0;
    volatile sig_atomic_t suspendRequested = 0;
    volatile sig_atomic_t continued = 0;
    CrashRestore crash;
    struct sigaction previous[NSIG] = {};
    bool installed = false;
};

// The handlers' shared state; installSignalHandlers starts it afresh.
SignalState signalState;

void onStopSignal(int signal) {
    if (signalState.stopSignal == 0) signalState.stopSignal = signal;
}

void onStateSignal(int signal) {
    if (signal == SIGWINCH) signalState.windowChanged = 1;
    if (signal == SIGTSTP) signalState.suspendRequested = 1;
    if (signal == SIGCONT) signalState.continued = 1;
}

void onCrash(int signal, siginfo_t* info, void*) {
    CrashRestore& crash = signalState.crash;
    if (crash.armed) {
        crash.armed = 0;
        tcsetattr(crash.fd, TCSANOW, &crash.modes);
        ssize_t ignored = write(crash.fd, crash.bytes, crash.length);
        (void)ignored;
    }
    // Hand the signal to whoever had it before (the default action, or a sanitizer's
    // report). A fault raised by the hardware happens again when the handler returns;
    // one sent by kill() or abort() is sent again.
    sigaction(signal, &signalState.previous[signal], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(signal);
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &signalState.previous[signal]);
}

}  // namespace

void installSignalHandlers() {
    if (signalState.installed) return;
    signalState.stopSignal = 0;
    signalState.windowChanged = 0;
    signalState.suspendRequested = 0;
    signalState.continued = 0;
    signalState.crash.armed = 0;
    for (int signal : stopSignals) install(signal, onStopSignal);
    for (int signal : stateSignals) install(signal, onStateSignal);
    for (int signal : crashSignals) {
        struct sigaction action {};
        action.sa_sigaction = onCrash;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &signalState.previous[signal]);
    }
    signalState.installed = true;
}

void removeSignalHandlers() {
    if (!signalState.installed) return;
    disarmCrashRestore();
    for (int signal : stopSignals) sigaction(signal, &signalState.previous[signal], nullptr);
    for (int signal : stateSignals) sigaction(signal, &signalState.previous[signal], nullptr);
    for (int signal : crashSignals) sigaction(signal, &signalState.previous[signal], nullptr);
    signalState.installed = false;
}

void armCrashRestore(int fd, const termios& modes, const std::string& exitBytes) {
    CrashRestore& crash = signalState.crash;
    crash.armed = 0;
    crash.fd = fd;
    crash.modes = modes;
    crash.length = std::min(exitBytes.size(), sizeof crash.bytes);
    std::memcpy(crash.bytes, exitBytes.data(), crash.length);
    crash.armed = 1;
}

void disarmCrashRestore() {
    signalState.crash.armed = 0;
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : stopSignals) sigaddset(&set, signal);
    for (int signal : stateSignals) sigaddset(&set, signal);
    return set;
}

bool signalWaiting() {
    return signalState.stopSignal != 0 || signalState.windowChanged != 0 ||
           signalState.suspendRequested != 0 || signalState.continued != 0;
}

int pendingStopSignal() {
    return signalState.stopSignal;
}

namespace {

// A signal that arrives between the test and the reset is the one just taken.
bool takeFlag(volatile sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

}  // namespace

bool takeWindowChange() {
    return takeFlag(signalState.windowChanged);
}

bool takeSuspendRequest() {
    return takeFlag(signalState.suspendRequested);
}

bool takeContinued() {
    return takeFlag(signalState.continued);
}

void suspendProcess() {
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);
    // Execution continues here after SIGCONT.
    sigaction(SIGTSTP, &ours, nullptr);
}
