// What a terminal reports of the mouse, in the three forms terminals send once a program
// asks for mouse reporting: X10 (ESC [ M and three bytes, each value + 32), SGR (ESC [ <
// b ; x ; y M for a press or a move, m for a release) and urxvt (ESC [ b ; x ; y M, b
// + 32). The program asks for SGR reports in drag mode; a terminal that knows only an
// older form sends that one instead.
#pragma once

#include <optional>
#include <string_view>

#include "console/mouse_event.h"

// The terminal's report is the console's event as it stands.
using MouseReport = MouseEvent;

// The report in one whole control sequence (introduced by ESC [ or by the 8-bit CSI),
// or nothing when the sequence is no mouse report or a malformed one.
std::optional<MouseReport> parseMouseReport(std::string_view sequence);
