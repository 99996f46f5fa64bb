// The real program's host: the console's screen shown on the user's terminal, keys read
// from it, the bell for the beep and the real clock. Owning one means owning the
// terminal: its destructor gives the terminal back as it was.
#pragma once

#include <termios.h>

#include <array>
#include <ctime>
#include <deque>
#include <memory>

#include "console/host.h"
#include "terminal/frame_painter.h"
#include "terminal/key_log.h"
#include "terminal/terminal_codec.h"

class TerminalHost : public Host {
  public:
    // Takes over the terminal on standard input and output. Throws TerminalError when
    // there is none or TERM does not describe a usable one.
    TerminalHost();
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    // Throws HostStop (128 + the signal) after SIGTERM, SIGHUP, SIGINT or SIGQUIT, and
    // HostStop(1) when the terminal has gone away.
    KeyCode nextKey() override;
    void present(const TextScreen& screen) override;
    // Sleeps until input, a signal, the end of a lone Esc's delay or the time-out;
    // throws HostStop as nextKey does.
    void idle(int timeoutMs) override;
    // Rings the terminal's bell and returns at once; at most one bell per 100 ms.
    void beep(int frequency, int units) override;
    TimeOfDay timeOfDay() override;
    // The bracketed paste the key nextKey returned last came in (numbered from 1), or 0
    // when it was typed: the keys of one paste share a number.
    int pasteOfLastKey() override { return static_cast<int>(lastPaste); }
    // The terminal's mouse report, when nextKey last gave keys::mouse.
    MouseEvent mouseOfLastKey() override { return lastMouse; }
    // The terminals built on VTE (GNOME Terminal, xfce4-terminal and others), which set
    // VTE_VERSION, open their menu on F10.
    bool keepsMenuKey() override;

  private:
    void enter();
    void leave();
    void handleSignals();
    void readInput(int timeoutMs);
    void takeKeys();
    void measure();
    void showSizeNotice();
    void flush();
    // After a stop request: whether the terminal takes output before the stop's time
    // for it is up.
    bool outputTakenSoon();

    std::unique_ptr<TerminalCodec> terminal;
    FramePainter painter;
    std::deque<InputKey> keys;
    KeyLog keyLog;
    unsigned lastPaste = 0;
    MouseEvent lastMouse{};
    termios savedModes{};
    int inputFd = 0;
    int outputFd = 1;
    int rows = 0;
    int cols = 0;
    bool measured = false;
    bool tooSmall = false;
    bool noticeShown = false;
    bool gone = false;
    long inputReadAtMs = -1;  // when idle last read all input there was
    long stopSeenAtMs = -1;   // when flush first saw a stop request
    long lastBellMs = -1;
    // Kept here rather than on the stack: every key is read into it.
    std::array<char, 4096> inputBuffer{};
    time_t localSecond = -1;  // the second localTime holds
    tm localTime{};
};
