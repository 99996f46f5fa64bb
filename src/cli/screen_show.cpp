/*
 * Renders a document's cells as one returned string, coloured or plain, and settles whether colour
 * is wanted. The coloured path sets up a TerminalCodec first, feeds it pen changes and glyphs row
 * by row, then takes the text it has gathered. The plain path reads the cells directly and needs
 * no terminal description.
 */
#include "cli/screen_show.h"

#include <cstring>
#include <memory>

#include "console/cp437_glyphs.h"
#include "terminal/pc_palette.h"
#include "terminal/terminal_codec.h"

namespace {

// The terminal's description, or a plain ANSI one when TERM names none the library
// can drive (the text may be going to a file or a pipe).
std::unique_ptr<TerminalCodec> describedTerminal(const std::string& termType) {
    if (!termType.empty()) {
        try {
            return std::make_unique<TerminalCodec>(termType, true);
        } catch (const TerminalError&) {
        }
    }
    // Outside the try: a failure to describe xterm as well reaches the caller.
    return std::make_unique<TerminalCodec>("xterm", true);
}

}  // namespace

std::string screenForTerminal(const Document& document, const std::string& termType,
                              bool directColor) {
    const std::vector<std::uint8_t>& screen = document.bytes;
    std::unique_ptr<TerminalCodec> terminal = describedTerminal(termType);
    terminal->setColorMode(colorModeFor(terminal->colors(), directColor));
    terminal->writer().setIceColors(document.look.iceColors);
    // Drops any output queued during setup, so the result holds only the rows.
    terminal->takeOutput();
    for (int row = 0; row < document.rows(); ++row) {
        // No attribute byte equals -1, so each row's first cell sets the pen again after endLine
        // has made it plain.
        int pen = -1;
        for (int col = 0; col < screenCols; ++col) {
            const std::size_t offset = static_cast<std::size_t>(row * screenCols + col) * 2;
            if (screen[offset + 1] != pen) {
                pen = screen[offset + 1];
                terminal->setAttribute(screen[offset + 1]);
            }
            terminal->putGlyph(screen[offset]);
        }
        terminal->endLine();
    }
    return terminal->takeOutput();
}

std::string plainScreenText(const Document& document) {
    std::string text;
    for (int row = 0; row < document.rows(); ++row) {
        for (int col = 0; col < screenCols; ++col) {
            appendGlyph(text, cellChar(document.cellAt(row, col)), true);
        }
        text += '\n';
    }
    return text;
}

bool showInColor(ColorChoice choice, const char* noColor, const char* term, bool toTerminal) {
    if (choice == ColorChoice::always) return true;
    if (choice == ColorChoice::never) return false;
    if (noColor != nullptr && *noColor != '\0') return false;
    if (term != nullptr && std::strcmp(term, "dumb") == 0) return false;
    // Only autoChoice depends on toTerminal; byDefault colours files and pipes too.
    return choice == ColorChoice::byDefault || toTerminal;
}
