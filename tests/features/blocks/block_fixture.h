// The screen the block tests start from and ways to read the marked look off it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scenario.h"

// Three rows of words typed from row 0; the cursor is then sent Home (row 0, column 0):
//   row 0  RED GREEN
//   row 1  BLUE
//   row 2  GOLD TAN
inline Scenario& typeWords(Scenario& s) {
    s.type("RED GREEN").keys({keys::enter}).type("BLUE").keys({keys::enter}).type("GOLD TAN");
    return s.keys({keys::home});
}

// Runs the words, then the keys.
inline void runOnWords(Scenario& s, const std::vector<KeyCode>& script) {
    typeWords(s.skipTitle());
    for (KeyCode k : script) s.host.key(k);
    s.run();
}

inline Scenario& repeat(Scenario& s, KeyCode key, int times) {
    for (int i = 0; i < times; ++i) s.host.key(key);
    return s;
}

// One character per cell: '.' for the typing colour 0x07, '#' for its marked look 0x70,
// '?' for anything else.
inline std::string look(int row, int col, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        std::uint8_t a = Scenario::attr(row, col + i);
        out += a == 0x07 ? '.' : a == 0x70 ? '#' : '?';
    }
    return out;
}

struct Rect {
    int top, left, bottom, right;
};

// Every cell of rows first..last is shown marked (0x70) inside the rectangle and plain
// (0x07) outside it.
inline ::testing::AssertionResult onlyMarked(Rect r, int first = 0, int last = 23) {
    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            bool inside = row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
            int want = inside ? 0x70 : 0x07;
            if (Scenario::attr(row, col) != want) {
                char text[64];
                std::snprintf(text, sizeof text, "cell %d,%d has attribute 0x%02x, expected 0x%02x",
                              row, col, Scenario::attr(row, col), want);
                return ::testing::AssertionFailure() << text;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult nothingMarked(int first = 0, int last = 23) {
    return onlyMarked(Rect{-1, -1, -1, -1}, first, last);
}

// The status line as it stands after start-up with the cursor at the given place over
// the given character.
inline std::string statusLine(const char* mode, const char* rc, const char* chr) {
    return std::string("F1-help  file[               ]  [") + mode + "] rc[" + rc + "] chr[" + chr +
           "] spc[ ] inc[\x1A] lin[\xC5]";
}
