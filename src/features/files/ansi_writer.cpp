/*
 * Converts a document's character and attribute pairs into one byte string that a viewer can
 * replay. A Pen mirrors the colours the viewer currently holds; each cell's attribute becomes the
 * wanted pen, and only the difference is written before the character. The SAUCE trailer comes
 * last because it records the size of what precedes it.
 */
#include "features/files/ansi_writer.h"

#include <array>
#include <vector>

#include "console/pc_colors.h"
#include "features/files/sauce.h"

namespace {

// The pen the viewer holds: after ESC[0m light grey on black, neither bold nor blinking.
struct Pen {
    bool bold = false;
    bool blink = false;
    int fg = 7;  // PC colour 0-7
    int bg = 0;
};

// For example, 0x9E gives bold, blink, foreground 6 and background 1.
Pen penFor(std::uint8_t attribute) {
    return {(attribute & 0x08) != 0, (attribute & 0x80) != 0, attribute & 0x07,
            attribute >> 4 & 0x07};
}

void addParameter(std::string& parameters, int value) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(value);
}

// The SGR sequence that turns pen `from` into `to`; bold and blink are turned off only
// by a reset, which every viewer knows.
std::string change(Pen& from, const Pen& to) {
    std::string parameters;
    if ((from.bold && !to.bold) || (from.blink && !to.blink)) {
        addParameter(parameters, 0);
        // The reset also loses the viewer's colours, so comparing against a fresh pen sends them
        // again where needed: going from 0x1F to 0x17 gives ESC[0;44m.
        from = Pen{};
    }
    if (to.bold && !from.bold) addParameter(parameters, 1);
    if (to.blink && !from.blink) addParameter(parameters, 5);
    if (to.fg != from.fg) addParameter(parameters, 30 + ansiPcOrder[to.fg]);
    if (to.bg != from.bg) addParameter(parameters, 40 + ansiPcOrder[to.bg]);
    from = to;
    // With no change nothing may be written, since ESC[m without a number acts as a reset.
    return parameters.empty() ? std::string() : "\x1b[" + parameters + "m";
}

}  // namespace

bool ansiCannotHold(std::uint8_t character) {
    return character == 0x09 || character == 0x0A || character == 0x0D || character == 0x1A ||
           character == 0x1B;
}

AnsiText ansiFromScreen(const ScreenBytes& screen, const std::string& title,
                        const std::string& date) {
    return ansiFromDocument(Document::fromScreen(screen), title, date);
}

AnsiText ansiFromDocument(const Document& document, const std::string& title,
                          const std::string& date) {
    AnsiText text;
    // Puts the viewer in the state that a default Pen describes, whatever it showed before.
    text.bytes = "\x1b[0m";
    Pen pen;
    const std::vector<std::uint8_t>& cells = document.bytes;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        std::uint8_t character = cells[i];
        // Comes before the character is checked, so a blanked cell still gets its own colours.
        text.bytes += change(pen, penFor(cells[i + 1]));
        if (ansiCannotHold(character)) {
            character = ' ';
            ++text.blankedCells;
        }
        text.bytes += static_cast<char>(character);
    }
    text.bytes += "\x1b[0m";
    SauceFields fields;
    fields.title = title;
    fields.date = date;
    // Counts the closing reset but not the trailer, which is appended afterwards.
    fields.fileSize = static_cast<std::uint32_t>(text.bytes.size());
    fields.dataType = sauce::character;
    fields.fileType = sauce::ansiFile;
    fields.width = screenCols;
    fields.lines = static_cast<std::uint16_t>(document.rows());
    setSauceLook(fields, document.look);
    text.bytes += sauceTrailer(fields);
    return text;
}
