// Turns the terminal library's key events into PC key codes. Pure: no terminal, no
// state beyond the events of one read.
#pragma once

#include <string>
#include <vector>

#include "console/cell.h"

// One key event as the library reports it: a key name with its modifier prefixes
// ("Up", "C-Left", "M-q", "M-C-a", "S-Tab", "F13"), or typed text in UTF-8.
struct TermKeyEvent {
    bool text = false;
    std::string name;
};

// The PC key code of one event, or 0 for a key the PC keyboard has no code for.
KeyCode decodeKeyEvent(const TermKeyEvent& event);

// The key codes of the events that one read from the terminal produced, in order. An
// escape sequence the library did not know (it arrives as Alt-[ or Alt-O with the rest
// of the sequence in the same read) is dropped whole instead of being typed, except
// rxvt's Ctrl-arrows (ESC O a..d), which are decoded.
std::vector<KeyCode> decodeKeyBatch(const std::vector<TermKeyEvent>& events);
