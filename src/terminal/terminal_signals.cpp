#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<int, 3> stateSignals = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array<int, 7> crashSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                             SIGABRT, SIGTRAP, SIGSYS};
constexpr std::array<int, 2> ignoredSignals = {SIGPIPE, SIGXFSZ};

// The signals that end a process by default and only ask it to stop.
std::vector<int> stopSignals() {
    std::vector<int> signals = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

// A crash handler runs on a stack of its own: a fault may come from a stack overflow,
// and the rescue needs some tens of kilobytes.
constexpr std::size_t crashStackBytes = 256 * 1024;

// Everything a handler touches: plain data, written before the handlers can run.
struct CrashRestore {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios modes{};
    char bytes[crashRestoreBytes] = {};
    std::size_t length = 0;
};

struct SignalState {
    volatile sig_atomic_t stopSignal = 0;
    volatile sig_atomic_t windowChanged = 0;
    volatile sig_atomic_t suspendRequested = 0;
    volatile sig_atomic_t continued = 0;
    volatile sig_atomic_t crashing = 0;
    CrashRescue rescue = nullptr;
    CrashRestore crash;
    struct sigaction previous[NSIG] = {};
    stack_t previousStack{};
    // The wake pipe: a handled signal leaves a byte in it, so a wait that watches the
    // reading end ends however close behind the last look the signal came.
    int wakeRead = -1;
    int wakeWrite = -1;
    bool installed = false;
};

// The handlers' shared state; installSignalHandlers starts it afresh.
SignalState signalState;
alignas(16) char crashStack[crashStackBytes];

// After the flag is set: a wait that looked at the flags before sees the byte.
void wakeTheWait() {
    if (signalState.wakeWrite < 0) return;
    const int saved = errno;
    const char byte = 0;
    // A full pipe already holds a wake.
    [[maybe_unused]] const ssize_t written = write(signalState.wakeWrite, &byte, 1);
    errno = saved;
}

void onStopSignal(int signal) {
    if (signalState.stopSignal == 0) signalState.stopSignal = signal;
    wakeTheWait();
}

void onStateSignal(int signal) {
    if (signal == SIGWINCH) signalState.windowChanged = 1;
    if (signal == SIGTSTP) signalState.suspendRequested = 1;
    if (signal == SIGCONT) signalState.continued = 1;
    wakeTheWait();
}

void openWakePipe() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    signalState.wakeRead = ends[0];
    signalState.wakeWrite = ends[1];
}

void closeWakePipe() {
    for (int* end : {&signalState.wakeWrite, &signalState.wakeRead}) {
        if (*end >= 0) close(*end);
        *end = -1;
    }
}

// How long a crash handler waits on a terminal that takes nothing.
constexpr int crashWriteMs = 500;

void onCrash(int signal, siginfo_t* info, void*) {
    // The rescue runs once: a crash inside it (the handler is re-entered, SA_NODEFER)
    // goes straight on to giving the terminal back.
    const char* report = nullptr;
    if (signalState.crashing == 0) {
        signalState.crashing = 1;
        if (signalState.rescue != nullptr) report = signalState.rescue(signal);
    }
    CrashRestore& crash = signalState.crash;
    if (crash.armed) {
        crash.armed = 0;
        tcsetattr(crash.fd, TCSANOW, &crash.modes);
        writeUnlessStalled(crash.fd, crash.bytes, crash.length, crashWriteMs);
    }
    if (report != nullptr) {
        writeUnlessStalled(STDERR_FILENO, report, std::strlen(report), crashWriteMs);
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

void installCrashHandler(int signal) {
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &signalState.previous[signal]);
}

void useCrashStack() {
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, &signalState.previousStack);
}

}  // namespace

void installSignalHandlers() {
    if (signalState.installed) return;
    signalState.stopSignal = 0;
    signalState.windowChanged = 0;
    signalState.suspendRequested = 0;
    signalState.continued = 0;
    signalState.crashing = 0;
    signalState.crash.armed = 0;
    useCrashStack();
    openWakePipe();
    for (int signal : stopSignals()) install(signal, onStopSignal);
    for (int signal : stateSignals) install(signal, onStateSignal);
    for (int signal : ignoredSignals) install(signal, SIG_IGN);
    for (int signal : crashSignals) installCrashHandler(signal);
    signalState.installed = true;
}

void removeSignalHandlers() {
    if (!signalState.installed) return;
    disarmCrashRestore();
    auto putBack = [](int signal) { sigaction(signal, &signalState.previous[signal], nullptr); };
    for (int signal : stopSignals()) putBack(signal);
    for (int signal : stateSignals) putBack(signal);
    for (int signal : ignoredSignals) putBack(signal);
    for (int signal : crashSignals) putBack(signal);
    sigaltstack(&signalState.previousStack, nullptr);
    closeWakePipe();
    signalState.installed = false;
}

void setCrashRescue(CrashRescue rescue) {
    signalState.rescue = rescue;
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

bool writeUnlessStalled(int fd, const char* text, std::size_t length, int timeoutMs) {
    // Small pieces: a terminal that reports room may have only a little.
    constexpr std::size_t piece = 64;
    while (length > 0) {
        pollfd watch{fd, POLLOUT, 0};
        const int ready = poll(&watch, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (watch.revents & POLLOUT) == 0) return false;
        const ssize_t done = write(fd, text, std::min(length, piece));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        text += done;
        length -= static_cast<std::size_t>(done);
    }
    return true;
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : stopSignals()) sigaddset(&set, signal);
    for (int signal : stateSignals) sigaddset(&set, signal);
    return set;
}

int signalWakeFd() {
    return signalState.wakeRead;
}

void drainSignalWakes() {
    char bytes[64];
    while (signalState.wakeRead >= 0 && read(signalState.wakeRead, bytes, sizeof bytes) > 0) {
    }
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
