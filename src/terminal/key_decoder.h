// Turns the terminal library's key events into PC key codes. Pure: no terminal, no
// state beyond the events of one read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/cell.h"
#include "terminal/mouse_report.h"

// One key event as the library reports it: a key name with its modifier prefixes
// ("Up", "C-Left", "M-q", "M-C-a", "S-Tab", "F13"), or typed text in UTF-8. A pasted
// character comes as the same text (a line end as "Enter") with the number of its
// paste; a mouse report comes as an event of its own, with no key.
struct TermKeyEvent {
    bool text = false;
    std::string name;
    unsigned paste = 0;  // the bracketed paste it came in, counted from 1; 0 when typed
    std::optional<MouseReport> mouse{};
};

// The PC key code of one event, or 0 for a key the PC keyboard has no code for.
KeyCode decodeKeyEvent(const TermKeyEvent& event);

// A key for the program, and the paste it came in (0 when typed); a mouse report is the
// pseudo-key keys::mouse with the report.
struct InputKey {
    KeyCode code = 0;
    unsigned paste = 0;
    MouseReport mouse{};
};

// The key codes of the events that one read from the terminal produced, in order. An
// escape sequence the library did not know (it arrives as Alt-[ or Alt-O with the rest
// of the sequence in the same read) is dropped whole instead of being typed, except
// rxvt's Ctrl-arrows (ESC O a..d), which are decoded. Mouse reports give no key. A
// pasted character the code page lacks gives its look-alike's bytes (cp437Lookalike):
// one, several '?' for a wide character, or none for a combining mark.
std::vector<KeyCode> decodeKeyBatch(std::span<const TermKeyEvent> events);
inline std::vector<KeyCode> decodeKeyBatch(const std::vector<TermKeyEvent>& events) {
    return decodeKeyBatch(std::span<const TermKeyEvent>(events));
}
// decodeKeyBatch, each key with the paste it came in: a paste ends one batch and
// begins another. A mouse report ends a batch too, and comes in its place as
// keys::mouse.
std::vector<InputKey> decodeInputKeys(const std::vector<TermKeyEvent>& events);
