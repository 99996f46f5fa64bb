// A headless host: keys come from a script, the clock is virtual and advances while the
// program waits, beeps are recorded and the screen can be read. When the script has run
// out and the program waits again, the host stops the program (HostStop).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/host.h"

struct BeepRecord {
    int frequency;
    int units;
    long atMs;  // virtual time the beep began
};

class ScriptHost : public Host {
  public:
    static constexpr int stoppedCode = -1;  // runProgram's result when the script ran out
    static constexpr int hangUpCode = 129;  // 128 + SIGHUP, as a shell reports it

    // Queues one key.
    ScriptHost& key(KeyCode key);
    ScriptHost& keys(std::initializer_list<KeyCode> list);
    // Queues each byte of the text as its key code.
    ScriptHost& type(const std::string& text);
    // Queues each byte of the text as its key code, as one paste: the keys carry a paste
    // number of their own (pasteOfLastKey).
    ScriptHost& paste(const std::string& text);
    // Queues a mouse event: it arrives as keys::mouse, with the event as mouseOfLastKey.
    ScriptHost& mouse(const MouseEvent& event);
    // Queues a pause: no key arrives for this many virtual milliseconds.
    ScriptHost& pause(int milliseconds);
    // Queues a hang-up: when the program reaches it, the host stops the program with
    // this code and asks for the work to be rescued, as the terminal host does when the
    // terminal goes away.
    ScriptHost& hangUp(int exitCode = hangUpCode);

    KeyCode nextKey() override;
    void present(const TextScreen& screen) override;
    // Advances the clock by idleStepMs, whatever the time-out.
    void idle(int timeoutMs) override;
    void beep(int frequency, int units) override;
    TimeOfDay timeOfDay() override;
    int pasteOfLastKey() override { return lastPaste; }
    MouseEvent mouseOfLastKey() override { return lastMouse; }
    bool keepsMenuKey() override { return menuKeyKept; }

    long nowMs = 12L * 3600 * 1000;  // virtual clock, starting at noon
    int idleStepMs = 10;
    int lastIdleTimeoutMs = 0;  // what the program's last wait asked for (-1: no end)
    std::vector<BeepRecord> beeps;
    bool menuKeyKept = false;  // play a terminal that keeps F10 for itself

  private:
    struct Event {
        KeyCode key;         // 0 for a pause
        int pauseMs;         // for a pause
        long endMs = -1;     // when a started pause ends
        int stopCode = 0;    // nonzero for a hang-up
        int paste = 0;       // nonzero for a key of a paste
        MouseEvent mouse{};  // for keys::mouse
    };
    std::deque<Event> events;
    int pastes = 0;
    int lastPaste = 0;
    MouseEvent lastMouse{};
};
