// Signals while the program owns the terminal. Termination signals become a request
// that the host turns into an orderly end; a crash gives the terminal back from the
// signal handler itself before the signal does its usual work.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>

// Installs the handlers, keeping the previous ones for removeSignalHandlers.
void installSignalHandlers();
void removeSignalHandlers();

// What a crash handler restores: the terminal modes on fd and the bytes that leave
// full-screen mode. Until armed (and after disarming) a crash restores nothing.
void armCrashRestore(int fd, const termios& modes, const std::string& exitBytes);
void disarmCrashRestore();

// The signals whose handlers set what the functions below report, and whether any of
// them has been received and not yet taken. A wait for input blocks them, looks, and
// lets them in only while it waits (ppoll), so none can slip in unseen in between.
sigset_t handledSignals();
bool signalWaiting();

// The first SIGTERM, SIGHUP, SIGINT or SIGQUIT received, or 0.
int pendingStopSignal();
// Whether the window size changed (SIGWINCH) since the last call.
bool takeWindowChange();
// Whether a SIGTSTP asked the program to suspend since the last call.
bool takeSuspendRequest();
// Whether the process was continued (SIGCONT) since the last call.
bool takeContinued();
// Stops the process as SIGTSTP would; returns once it is continued.
void suspendProcess();
