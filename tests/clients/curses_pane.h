// A generated curses program in tmux, read back cell by cell. The program runs in an
// 80x25 pane of a private tmux server; the pane is read with `capture-pane -e` and its
// colour sequences are turned back into cells.
//
// Under a TERM with back-colour erase (xterm-256color) ncurses clears runs of blanks
// with the erase sequences, and tmux's capture-pane leaves out the cleared cells at a
// line's end. Such a program is therefore watched through a second tmux server whose
// pane shows a client of the first under tmux-256color, which has no back-colour
// erase: that tmux draws every blank itself, and the second pane holds each cell as a
// user's terminal would show it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/utf8.h"
#include "tmux_pane.h"

namespace cursespane {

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

// The bytes a terminal of type `term` sends for the key of terminfo capability `cap`
// (kcub1, khome, kcbt ...), as tput reads them from its entry.
inline std::string keySequence(const std::string& term, const std::string& cap) {
    std::string bytes;
    if (std::FILE* out = ::popen(("tput -T " + term + " " + cap).c_str(), "r")) {
        for (int c; (c = std::fgetc(out)) != EOF;) bytes += static_cast<char>(c);
        ::pclose(out);
    }
    return bytes;
}

class ProgramPane {
  public:
    // The program's own server, and the one that watches it when TERM erases with
    // the background colour.
    explicit ProgramPane(std::string term) : term_(std::move(term)) {
        watched_ = term_.find("xterm") != std::string::npos;
    }
    ~ProgramPane() {
        program_.tmux("kill-server");
        viewer_.tmux("kill-server");
    }

    // Runs `command` (a shell command line) in the pane's folder; the pane is 80 x rows.
    void start(const std::string& command, int rows = 25) {
        std::ofstream script(program_.dir / "run.sh");
        script << "cd " << tmuxpane::quoted(program_.dir.string()) << "\n"
               << "echo BEFORE\n"
               << "env TERM=" << term_ << " LANG=C.UTF-8 " << command << "\n"
               << "echo EXIT=$?\n"
               << "exec sleep 600\n";
        script.close();
        program_.tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -s p 'sh " +
                      (program_.dir / "run.sh").string() +
                      "' \\; set -g status off \\; set -g history-limit 5000");
        if (!watched_) return;
        const std::string socket = programSocket();
        viewer_.tmux(
            "new-session -d -x 80 -y 25 -s v 'env -u TMUX TERM=tmux-256color "
            "LANG=C.UTF-8 tmux -L " +
            socket + " attach -t p' \\; set -g status off");
    }

    // Sends bytes as they are, as typing them would.
    void type(const std::string& bytes) {
        std::string hex;
        char digits[4];
        for (unsigned char c : bytes) {
            std::snprintf(digits, sizeof digits, " %02x", c);
            hex += digits;
        }
        if (!hex.empty()) program_.tmux("send-keys -t p -H" + hex);
    }

    // What the terminal shows.
    std::vector<Shown> cells() {
        return parseCapture(
            (watched_ ? viewer_ : program_)
                .tmux(watched_ ? "capture-pane -p -e -N -t v" : "capture-pane -p -e -N -t p"));
    }
    // The pane's text with its history, wrapped lines joined.
    std::string text() { return program_.tmux("capture-pane -p -J -S - -t p"); }

    bool waitFor(const std::function<bool()>& condition, int seconds = 10) {
        return program_.waitFor(condition, seconds);
    }
    bool waitForText(const std::string& part, int seconds = 10) {
        return waitFor([&] { return text().find(part) != std::string::npos; }, seconds);
    }

    const std::filesystem::path& dir() const { return program_.dir; }
    // True when the terminal can erase with the background colour.
    bool watched() const { return watched_; }

  private:
    std::string programSocket() {
        // The socket's name is the last part of the server's path.
        std::string path = program_.tmux("display -p -t p '#{socket_path}'");
        while (!path.empty() && path.back() == '\n') path.pop_back();
        return std::filesystem::path(path).filename().string();
    }

    std::string term_;
    bool watched_ = false;
    tmuxpane::Pane program_;
    tmuxpane::Pane viewer_;
};

}  // namespace cursespane
