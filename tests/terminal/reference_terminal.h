// A terminal for the tests to paint on: libvterm (a terminal emulator library) shows
// what a stream of bytes draws, and mismatch() compares what it holds in each cell, the
// glyph and the whole pen (blanks' foregrounds included), with a console screen.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437_glyphs.h"
#include "console/host.h"
#include "terminal/pc_palette.h"

class ReferenceTerminal {
  public:
    // erasesInPen: erases keep the pen's colours (libvterm's way); without it they
    // leave the terminal's normal blanks, whatever the pen, as terminals without bce do.
    ReferenceTerminal(int rows, int cols, bool utf8, bool erasesInPen = true)
        : vt(vterm_new(rows, cols)), backColorErase(erasesInPen) {
        vterm_set_utf8(vt, utf8 ? 1 : 0);
        screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
    }
    ~ReferenceTerminal() { vterm_free(vt); }
    ReferenceTerminal(const ReferenceTerminal&) = delete;
    ReferenceTerminal& operator=(const ReferenceTerminal&) = delete;

    void feed(const std::string& bytes) {
        if (backColorErase) {
            write(bytes);
            return;
        }
        // Each erase (EL, ECH, ED) in the normal pen, the pen restored after it.
        std::size_t done = 0;
        for (std::size_t at = bytes.find("\033["); at != std::string::npos;
             at = bytes.find("\033[", at + 1)) {
            std::size_t end = at + 2;
            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
            if (end >= bytes.size() ||
                std::string_view("KXJ").find(bytes[end]) == std::string_view::npos)
                continue;
            write(bytes.substr(done, at - done));
            write("\0337\033[m" + bytes.substr(at, end + 1 - at) + "\0338");
            done = end + 1;
        }
        write(bytes.substr(done));
    }

    // The first cell (or the cursor) that does not look as the screen means it to, as
    // text; empty when all do.
    std::string mismatch(const TextScreen& want, ColorMode mode, bool utf8) const {
        for (int row = 0; row < screenRows; ++row) {
            for (int col = 0; col < screenCols; ++col) {
                const std::size_t at = static_cast<std::size_t>(row * screenCols + col) * 2;
                const std::string wanted =
                    expected(want.memory[at], want.memory[at + 1], mode, utf8);
                const std::string found = shown(row, col);
                if (wanted != found) {
                    return "cell " + std::to_string(row) + "," + std::to_string(col) + ": wanted " +
                           wanted + ", shown " + found;
                }
            }
        }
        int rows = 0;
        int cols = 0;
        vterm_get_size(vt, &rows, &cols);
        for (int row = 0; row < rows; ++row) {
            for (int col = row < screenRows ? screenCols : 0; col < cols; ++col) {
                if (shown(row, col) != "[blank fg on bg]") {
                    return "outside the screen, cell " + std::to_string(row) + "," +
                           std::to_string(col) + ": " + shown(row, col);
                }
            }
        }
        VTermPos cursor;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
        if (want.cursorVisible && (cursor.row != want.row || cursor.col != want.col)) {
            return "cursor at " + std::to_string(cursor.row) + "," + std::to_string(cursor.col);
        }
        return "";
    }

  private:
    void write(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    static std::string colour(int index, bool direct, Rgb rgb, bool background) {
        if (direct)
            return "#" + std::to_string(rgb.r) + "." + std::to_string(rgb.g) + "." +
                   std::to_string(rgb.b);
        if (index < 0) return background ? "bg" : "fg";
        return std::to_string(index);
    }
    static std::string colour(const VTermColor& c, bool background) {
        if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c))
            return background ? "bg" : "fg";
        if (VTERM_COLOR_IS_INDEXED(&c)) return std::to_string(c.indexed.idx);
        return "#" + std::to_string(c.rgb.red) + "." + std::to_string(c.rgb.green) + "." +
               std::to_string(c.rgb.blue);
    }
    // A cell as text: its glyph (every blank as one) and its whole pen, as the terminal
    // holds them.
    static std::string look(char32_t ch, const std::string& fg, const std::string& bg, bool bold,
                            bool underline, bool blink, bool reverse) {
        const bool blank = ch == 0 || ch == U' ' || ch == U'\u00A0';
        return "[" +
               (blank ? std::string("blank") : "U+" + std::to_string(static_cast<unsigned>(ch))) +
               " " + fg + " on " + bg + (bold ? " bold" : "") + (underline ? " underlined" : "") +
               (blink ? " blink" : "") + (reverse ? " reverse" : "") + "]";
    }
    static std::string expected(std::uint8_t character, std::uint8_t attribute, ColorMode mode,
                                bool utf8) {
        const TermPen pen = penForAttribute(attribute, mode);
        char32_t ch = U' ';
        if (character != 0x00 && character != 0xFF) {
            ch =
                utf8
                    ? cp437ToUnicode(character)
                    : static_cast<char32_t>(static_cast<unsigned char>(asciiSubstitute(character)));
        }
        return look(ch, colour(pen.fg, pen.direct, pen.fgRgb, false),
                    colour(pen.bg, pen.direct, pen.bgRgb, true), pen.bold, pen.underline, pen.blink,
                    pen.reverse);
    }
    std::string shown(int row, int col) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
        return look(cell.chars[0], colour(cell.fg, false), colour(cell.bg, true),
                    cell.attrs.bold != 0, cell.attrs.underline != 0, cell.attrs.blink != 0,
                    cell.attrs.reverse != 0);
    }

    VTerm* vt;
    VTermScreen* screen;
    bool backColorErase;
};
