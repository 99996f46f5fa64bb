/*
 * Matches a whole control sequence against the three report forms by shape and reduces each to a
 * button code, a release flag and a position counted from 1, which fromCode turns into the event.
 * X10 is tried first because its three bytes may hold anything; the two decimal forms share
 * threeNumbers. No state is kept between calls.
 */
#include "terminal/mouse_report.h"

#include <array>

namespace {

constexpr int largestNumber = 99999;  // far beyond any screen; more is not a report

// The button code all three forms share (X10's without its 32): bits 0-1 the button (3
// none), 4 Shift, 8 Alt, 16 Ctrl, 32 a move, 64 the wheel, 128 the extra buttons.
std::optional<MouseReport> fromCode(int code, bool released, int x, int y) {
    if (x < 1 || y < 1 || code < 0 || code > 255) return std::nullopt;
    const int low = code & 3;
    const int group = code & (64 | 128);
    if (group == (64 | 128)) return std::nullopt;
    MouseReport report;
    report.row = y - 1;
    report.col = x - 1;
    report.modifiers = ((code & 4) != 0 ? mouseShift : 0) | ((code & 8) != 0 ? mouseAlt : 0) |
                       ((code & 16) != 0 ? mouseCtrl : 0);
    // Returns before the move and release bits are looked at, so code 65 is wheel button 2
    // whatever the final letter.
    if (group == 64) {
        report.action = MouseReport::Action::wheel;
        report.button = low + 1;
        return report;
    }
    // Code 3 names no button: a release with button 0, or with 32 added (35) a drag with button 0.
    // Code 128 gives button 8.
    const bool none = group == 0 && low == 3;
    report.button = none ? 0 : group == 128 ? low + 8 : low + 1;
    if ((code & 32) != 0) {
        report.action = MouseReport::Action::drag;
    } else if (released || none) {
        report.action = MouseReport::Action::release;
    } else {
        report.action = MouseReport::Action::press;
    }
    return report;
}

// Exactly three decimal numbers separated by ";", each of at most five digits.
bool threeNumbers(std::string_view text, std::array<int, 3>& numbers) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ';') return false;
            ++at;
        }
        const std::size_t start = at;
        int value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            // Checked at each digit, so a long run of digits cannot overflow value.
            if (value > largestNumber) return false;
            ++at;
        }
        if (at == start) return false;
        numbers[i] = value;
    }
    return at == text.size();
}

}  // namespace

std::optional<MouseReport> parseMouseReport(std::string_view sequence) {
    if (sequence.starts_with("\x1b[")) {
        sequence.remove_prefix(2);
    } else if (sequence.starts_with("\x9b")) {
        sequence.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    if (sequence.size() == 4 && sequence[0] == 'M') {
        // Without the unsigned cast, bytes from 0x80 (columns past 95) could come out negative.
        auto value = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]) - 32; };
        return fromCode(value(1), false, value(2), value(3));
    }
    if (sequence.empty()) return std::nullopt;
    const char final = sequence.back();
    std::array<int, 3> numbers{};
    // A first '<' and a last M or m mean at least two bytes, so size - 2 cannot wrap.
    if (sequence[0] == '<' && (final == 'M' || final == 'm') &&
        threeNumbers(sequence.substr(1, sequence.size() - 2), numbers)) {
        return fromCode(numbers[0], final == 'm', numbers[1], numbers[2]);
    }
    // For example 35;10;5M becomes code 3: a release at row 4, column 9.
    if (final == 'M' && threeNumbers(sequence.substr(0, sequence.size() - 1), numbers) &&
        numbers[0] >= 32) {
        return fromCode(numbers[0] - 32, false, numbers[1], numbers[2]);
    }
    return std::nullopt;
}
