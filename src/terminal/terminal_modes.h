// Settings the program makes on the terminal for as long as it runs, beyond what the
// terminal's description names: Alt keys sent as Esc and the key, and a cursor colour
// that shows on every blank.
#pragma once

#include <functional>
#include <string>

struct TerminalModes {
    std::string on;   // sent when the program takes the terminal
    std::string off;  // sent when it gives the terminal back (also from a rescue)
};

// Looks up an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The cursor's colour while the program runs: far from every colour of the PC palette,
// so a block cursor shows over any blank.
constexpr char cursorColor[] = "#AAFF00";

// The modes for a terminal type (the value of TERM) and the environment it set.
TerminalModes terminalModesFor(const std::string& termType, const EnvironmentLookup& environment);
