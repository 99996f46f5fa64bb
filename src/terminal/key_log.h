// For the tests that press real keys in real terminals: when KELVASTRUM_KEY_LOG names
// a file, every key the terminal host hands the program is appended to it, one line
// each: the key code in four hex digits (a mouse event adds its action, button, row
// and column).
#pragma once

#include <cstdio>

#include "console/cell.h"
#include "console/mouse_event.h"

class KeyLog {
  public:
    KeyLog();
    ~KeyLog();
    KeyLog(const KeyLog&) = delete;
    KeyLog& operator=(const KeyLog&) = delete;

    void note(KeyCode key, const MouseEvent& mouse);

  private:
    std::FILE* file = nullptr;
};
