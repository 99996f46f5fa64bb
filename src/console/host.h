// What differs between the machines the program runs on: showing the text screen,
// delivering keys, sounding the beep and telling the time. Everything else is written
// once over the console's in-memory screen.
#pragma once

#include <array>
#include <cstdint>
#include <exception>

#include "console/cell.h"
#include "console/mouse_event.h"

// The console's screen: the 4000 bytes of display memory (row-major, character then
// attribute), the cursor and whether it is visible.
struct TextScreen {
    ScreenBytes memory{};
    int row = 0;
    int col = 0;
    bool cursorVisible = true;
    // iCE colours: bit 7 of an attribute is a bright background instead of blink.
    bool iceColors = false;
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// Thrown by a host to end the program from inside a wait (the terminal went away, a
// signal asked it to stop, a key script ran out); runProgram catches it and returns its
// code. rescueWork asks for the work screen to be saved first, so nothing is lost.
struct HostStop : std::exception {
    explicit HostStop(int code, bool rescue = false) : exitCode(code), rescueWork(rescue) {}
    const char* what() const noexcept override { return "host stopped the program"; }
    int exitCode;
    bool rescueWork;
};

class Host {
  public:
    virtual ~Host() = default;
    // The next key, or 0 when none is waiting. Never blocks. A host with a mouse gives
    // its events in their place among the keys, as keys::mouse.
    virtual KeyCode nextKey() = 0;
    // Brings what the user sees up to date with the screen. Called only when the program
    // is about to wait, so a burst of writes costs one update.
    virtual void present(const TextScreen& screen) = 0;
    // Called when the program found no key and has nothing to do until one comes or
    // timeoutMs pass (no time-out when negative): waits until a key arrives, a signal or
    // a resize needs the program, or the time is up. May throw HostStop.
    virtual void idle(int timeoutMs) = 0;
    // Sounds the beep, about one millisecond per unit where the beep has a length (a
    // terminal's bell has none and returns at once).
    virtual void beep(int frequency, int units) = 0;
    virtual TimeOfDay timeOfDay() = 0;
    // The paste the key nextKey gave last came from: keys of one paste share a nonzero
    // number, and each paste has a new one; 0 for a key typed.
    virtual int pasteOfLastKey() { return 0; }
    // What the mouse did, when the key nextKey gave last was keys::mouse.
    virtual MouseEvent mouseOfLastKey() { return {}; }
    virtual bool isColorDisplay() { return true; }
    // The terminal keeps F10 for a menu of its own on its defaults, so the program says
    // how else the utilities menu is reached.
    virtual bool keepsMenuKey() { return false; }
};
