// The cheapest way to move the terminal's cursor, among what the terminal has: CUP
// (with parameters left at their defaults where that is shorter), CHA and VPA, CUF,
// CUB, CUU and CUD, CR, BS and LF, one along the row and one up or down combined.
#pragma once

#include <string>

#include "terminal/terminfo_caps.h"

// Where the terminal's cursor is. After writing the last column it waits to wrap
// (pending): then only a move to an absolute column (CR, CHA, CUP) is certain.
struct CursorSpot {
    int row = -1;  // -1: not known
    int col = -1;
    bool pending = false;
    bool known() const { return row >= 0; }
    bool operator==(const CursorSpot&) const = default;
};

// The bytes of the cheapest move from `from` to (row, col); with out null, only counts.
int appendMove(std::string* out, const TerminalCaps& caps, CursorSpot from, int row, int col);

inline int moveCost(const TerminalCaps& caps, CursorSpot from, int row, int col) {
    return appendMove(nullptr, caps, from, row, col);
}
