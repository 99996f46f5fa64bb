// What a tmux pane shows, cell by cell: the text of `capture-pane -p -e -N` with its
// colour sequences turned back into cells.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace tmuxpane {

// A cell as the terminal shows it: the character, the colour numbers (-1 for the
// terminal's own) and the attributes.
struct Shown {
    char32_t glyph = U' ';
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool other = false;  // underline, reverse, dim, italics and the like
    bool operator==(const Shown&) const = default;
};

inline void applySgr(Shown& pen, const std::string& parameters) {
    std::vector<int> p;
    std::stringstream in(parameters);
    for (std::string part; std::getline(in, part, ';');)
        p.push_back(part.empty() ? 0 : std::stoi(part));
    if (p.empty()) p.push_back(0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) {
            pen = Shown{};
        } else if (v == 1) {
            pen.bold = true;
        } else if (v == 5) {
            pen.blink = true;
        } else if (v == 22) {
            pen.bold = false;
        } else if (v == 25) {
            pen.blink = false;
        } else if (v >= 30 && v <= 37) {
            pen.fg = v - 30;
        } else if (v >= 40 && v <= 47) {
            pen.bg = v - 40;
        } else if (v >= 90 && v <= 97) {
            pen.fg = v - 90 + 8;
        } else if (v >= 100 && v <= 107) {
            pen.bg = v - 100 + 8;
        } else if (v == 39) {
            pen.fg = -1;
        } else if (v == 49) {
            pen.bg = -1;
        } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = p[i + 2];
            i += 2;
        } else {
            pen.other = true;  // anything else, also what only turns such a thing off
        }
    }
}

// One code point from UTF-8 at text[i], moving i past it; U+FFFD for a bad byte.
inline char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const Utf8Char next = decodeUtf8(std::string_view(text).substr(i));
    i += next.length == 0 ? 1 : next.length;
    return next.length == 0 ? U'\uFFFD' : next.code;
}

// The 25 x 80 cells of a `capture-pane -p -e -N` text. The pen carries over from one
// line to the next, as tmux writes it; a short line ends in cells of the terminal's own
// colours.
inline std::vector<Shown> parseCapture(const std::string& capture) {
    std::vector<Shown> cells;
    Shown pen;
    std::stringstream lines(capture);
    std::string line;
    for (int row = 0; row < 25; ++row) {
        if (!std::getline(lines, line)) line.clear();
        int col = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                const std::size_t end = line.find('m', i);
                if (end == std::string::npos) break;
                applySgr(pen, line.substr(i + 2, end - i - 2));
                i = end + 1;
                continue;
            }
            Shown cell = pen;
            cell.glyph = nextCodePoint(line, i);
            if (col++ < 80) cells.push_back(cell);
        }
        for (; col < 80; ++col) cells.push_back(Shown{});
    }
    return cells;
}

}  // namespace tmuxpane
