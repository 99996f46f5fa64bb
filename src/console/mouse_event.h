// A mouse event as the program sees it: what happened, with which button, on which cell.
// Hosts that have a mouse deliver these as the pseudo-key keys::mouse (see console.h).
#pragma once

constexpr int mouseShift = 1;
constexpr int mouseAlt = 2;
constexpr int mouseCtrl = 4;

struct MouseEvent {
    enum class Action { press, release, drag, wheel };
    Action action = Action::press;
    // 1 left, 2 middle, 3 right, 8 to 11 the extra buttons; for the wheel 1 up, 2 down,
    // 3 left, 4 right. 0 where the host does not say: an X10 or urxvt release, and a
    // move with no button held (a drag with button 0).
    int button = 0;
    int row = 0;  // the cell pointed at, from 0 at the top left; may lie off the screen
    int col = 0;
    int modifiers = 0;  // mouseShift, mouseAlt, mouseCtrl

    bool operator==(const MouseEvent&) const = default;

    static constexpr int leftButton = 1;
    bool leftPress() const { return action == Action::press && button == leftButton; }
    bool leftDrag() const { return action == Action::drag && button == leftButton; }
};
