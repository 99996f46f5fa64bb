// Any sequence of screens painted on a terminal: whatever the cells hold, the bytes sent
// are only the painter's own control sequences (CSI) and printable glyphs. A byte from
// a file can never become a command to the terminal.
//
// Input: one byte of settings (bit 0 UTF-8, the rest the colour mode), then frames of
// [row, col, visible, offset high, offset low, count, count bytes of display memory].
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/utf8.h"
#include "terminal/frame_painter.h"
#include "terminal/terminal_codec.h"

namespace {

void require(bool condition, const char* what, const std::string& out) {
    if (condition) return;
    std::fprintf(stderr, "terminal output fault: %s\n", what);
    for (unsigned char c : out) std::fprintf(stderr, "%02x ", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

// ESC [ parameters intermediates final; returns the index after it.
std::size_t controlSequenceEnd(const std::string& out, std::size_t i) {
    require(i + 1 < out.size() && out[i + 1] == '[', "an escape that is not CSI", out);
    i += 2;
    while (i < out.size() && out[i] >= 0x30 && out[i] <= 0x3F) ++i;
    while (i < out.size() && out[i] >= 0x20 && out[i] <= 0x2F) ++i;
    require(i < out.size() && out[i] >= 0x40 && out[i] <= 0x7E, "an unfinished CSI", out);
    return i + 1;
}

// One UTF-8 character that is printable (no C1 control); returns the index after it.
std::size_t glyphEnd(const std::string& out, std::size_t i, bool utf8) {
    const auto lead = static_cast<unsigned char>(out[i]);
    require(lead >= 0x20 && lead != 0x7F, "a control byte", out);
    if (lead < 0x80) return i + 1;
    require(utf8, "a byte above 0x7F without UTF-8", out);
    const Utf8Char glyph = decodeUtf8(std::string_view(out).substr(i));
    require(glyph.length != 0, "bad UTF-8", out);
    require(glyph.code >= 0xA0, "a C1 control as UTF-8", out);
    return i + glyph.length;
}

// The painter's own controls: CSI sequences, and CR, LF and BS for short moves.
void checkOutput(const std::string& out, bool utf8) {
    for (std::size_t i = 0; i < out.size();) {
        if (out[i] == '\r' || out[i] == '\n' || out[i] == '\b') {
            ++i;
        } else {
            i = out[i] == '\x1b' ? controlSequenceEnd(out, i) : glyphEnd(out, i, utf8);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf8 = (data[0] & 1) != 0;
    TerminalCodec terminal("xterm-256color", utf8);
    terminal.setColorMode(static_cast<ColorMode>((data[0] >> 1) % 5));
    terminal.setSize(screenRows, screenCols);
    terminal.enterFullScreen();
    terminal.clear();
    terminal.takeOutput();
    FramePainter painter;
    TextScreen screen;
    std::size_t at = 1;
    while (at + 6 <= size) {
        screen.row = data[at] % screenRows;
        screen.col = data[at + 1] % screenCols;
        screen.cursorVisible = (data[at + 2] & 1) != 0;
        std::size_t offset = (static_cast<std::size_t>(data[at + 3]) << 8 | data[at + 4]) %
                             static_cast<std::size_t>(screenBytes);
        std::size_t count = data[at + 5];
        at += 6;
        for (; count > 0 && at < size && offset < screen.memory.size(); --count) {
            screen.memory[offset++] = data[at++];
        }
        painter.paint(screen, terminal);
        checkOutput(terminal.takeOutput(), utf8);
    }
    return 0;
}
