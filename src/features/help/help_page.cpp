#include "features/help/help_page.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/key_codes.h"
#include "features/help/help_page_data.h"
#include "features/help/picture_text.h"
#include "screens/overlay.h"

namespace {

// Writes one run of a row: its UTF-8 text as code page 437 from (row, col); returns the
// column after it.
int writeRun(int row, int col, std::string_view run, std::uint8_t attribute) {
    if (run.empty()) return col;
    const std::string text = cp437FromUtf8(run);
    setCursor(row, col);
    putText(text.c_str(), attribute);
    return col + static_cast<int>(text.size());
}

// Splits the row at its attribute switches and writes each piece in its attribute.
void drawHelpRow(int row, std::string_view line) {
    std::uint8_t attribute = 0x07;
    int col = 0;
    for (std::size_t mark = line.find('~'); mark != std::string_view::npos; mark = line.find('~')) {
        col = writeRun(row, col, line.substr(0, mark), attribute);
        attribute = helpAttributeOf(line[mark + 1]);
        line.remove_prefix(mark + 2);
    }
    writeRun(row, col, line, attribute);
}

}  // namespace

void drawHelpPage() {
    for (int row = 0; row < helpPageRows; ++row) drawHelpRow(row, helpPage[row]);
}

void drawHelpPageTwo() {
    for (int row = 0; row < helpPageRows; ++row) drawHelpRow(row, helpPageTwo[row]);
}

void waitHelpPages() {
    if (waitKey() != keys::pgDn) return;
    clearScreen(0x07);
    drawHelpPageTwo();
    waitKey();
}

void showHelp() {
    const Overlay overlay = openOverlay();
    clearScreen(0x07);
    drawHelpPage();
    waitHelpPages();
    closeOverlay(overlay);
}
