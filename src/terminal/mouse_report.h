// What a terminal reports of the mouse, in the three forms terminals send once a program
// asks for mouse reporting: X10 (ESC [ M and three bytes, each value + 32), SGR (ESC [ <
// b ; x ; y M for a press or a move, m for a release) and urxvt (ESC [ b ; x ; y M, b
// + 32). The program does not ask for reports yet; a terminal left in a mouse mode by
// another program sends them anyway, and they must never become keys.
#pragma once

#include <optional>
#include <string_view>

constexpr int mouseShift = 1;
constexpr int mouseAlt = 2;
constexpr int mouseCtrl = 4;

struct MouseReport {
    enum class Action { press, release, drag, wheel };
    Action action = Action::press;
    // 1 left, 2 middle, 3 right, 8 to 11 the extra buttons; for the wheel 1 up, 2 down,
    // 3 left, 4 right. 0 where the terminal does not say: an X10 or urxvt release, and a
    // move with no button held (a drag with button 0).
    int button = 0;
    int row = 0;  // the cell pointed at, from 0 at the top left
    int col = 0;
    int modifiers = 0;  // mouseShift, mouseAlt, mouseCtrl

    bool operator==(const MouseReport&) const = default;
};

// The report in one whole control sequence (introduced by ESC [ or by the 8-bit CSI),
// or nothing when the sequence is no mouse report or a malformed one.
std::optional<MouseReport> parseMouseReport(std::string_view sequence);
