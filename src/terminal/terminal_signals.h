// Signals while the program owns the terminal. Every signal whose default would end the
// program, SIGKILL and SIGSTOP aside, ends it with the work on disk and the terminal
// given back:
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT and the rest that only ask for an end (SIGUSR1,
//   SIGALRM, SIGXCPU, SIGPWR, the real-time signals ...) become a request that the host
//   turns into an orderly end: the work rescued, exit code 128 + the signal;
// - a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, raised or sent)
//   is handled in the handler itself, with async-signal-safe calls only: the crash
//   rescue saves the work, the terminal is given back, the report is written, and the
//   signal does its usual work;
// - SIGPIPE and SIGXFSZ are ignored: the write they stand for fails instead, and the
//   program reports it as the write error it is.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string>

// Installs the handlers, keeping the previous ones for removeSignalHandlers.
void installSignalHandlers();
void removeSignalHandlers();

// What a crash handler runs first: saves the work with async-signal-safe calls only, and
// returns the text for standard error (or nullptr). A crash inside it is not rescued
// again.
using CrashRescue = const char* (*)(int signal);
void setCrashRescue(CrashRescue rescue);

// What a crash handler restores: the terminal modes on fd and the bytes that leave
// full-screen mode (mouse reports and bracketed paste off among them), at most
// crashRestoreBytes of them. Until armed (and after disarming) a crash restores nothing.
constexpr std::size_t crashRestoreBytes = 256;
void armCrashRestore(int fd, const termios& modes, const std::string& exitBytes);
void disarmCrashRestore();

// Writes text to fd unless fd stops taking it for timeoutMs (a stalled terminal); false
// then. For the last words after a stop or a crash. Async-signal-safe.
bool writeUnlessStalled(int fd, const char* text, std::size_t length, int timeoutMs);

// Whether a signal whose handler sets what the functions below report has been received
// and not yet taken. Each such handler also leaves a byte in the wake pipe (its reading
// end signalWakeFd, -1 without one): a wait for input looks here, then watches that end
// as well, so no signal can slip in unseen in between. drainSignalWakes empties it.
bool signalWaiting();
int signalWakeFd();
void drainSignalWakes();
// The signals those handlers take: without a wake pipe a wait blocks them, looks, and
// lets them in only while it waits (ppoll).
sigset_t handledSignals();

// The first signal received that asks the program to stop, or 0.
int pendingStopSignal();
// Whether the window size changed (SIGWINCH) since the last call.
bool takeWindowChange();
// Whether a SIGTSTP asked the program to suspend since the last call.
bool takeSuspendRequest();
// Whether the process was continued (SIGCONT) since the last call.
bool takeContinued();
// Stops the process as SIGTSTP would; returns once it is continued.
void suspendProcess();
