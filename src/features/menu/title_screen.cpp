#include "features/menu/title_screen.h"

#include <cstdint>
#include <string>

#include "console/console.h"

namespace {

constexpr char productName[] = "Kelvastrum";
constexpr int nameLength = sizeof productName - 1;

// One colour for each pair of rows of the diagonal, from rows 0 and 1 down to row 24.
constexpr std::uint8_t diagonalColors[] = {0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                           0x0E, 0x0F, 0x01, 0x02, 0x03, 0x04};

struct TitleBox {
    int top, left, bottom, right;
    std::uint8_t attribute;
};

// The back box lies two rows lower and three columns right, as the front box's shadow.
constexpr TitleBox frontBox{7, 0, 14, 72, 0x2E};
constexpr TitleBox backBox{9, 3, 16, 75, 0x6E};

struct TitleText {
    int row, col;
    std::uint8_t attribute;
    const char* text;
};

constexpr int bannerTop = 3;
constexpr int bannerLeft = 40;
constexpr int bannerRight = 64;

constexpr TitleText titleTexts[] = {
    {4, 44, 0x4F, "SCREEN DESIGNER"},
    {8, 43, 0x2F, "DESIGN 80 X 25 COLOR SCREENS"},
    {9, 43, 0x2F, "TYPE, DRAW BOXES AND LINES,"},
    {10, 43, 0x2F, "MARK INPUT FIELDS, THEN SAVE"},
    {11, 43, 0x2F, "OR GENERATE SOURCE CODE."},
    {13, 34, 0x2F, "IN THE EDITOR: F1 HELP, F10 UTILITIES"},
};

// Where the name starts on a row; negative above row 2, where it runs off the left edge.
int diagonalStart(int row) {
    return 2 * (row - 2);
}

void drawDiagonal() {
    for (int row = 0; row < screenRows; ++row) {
        const int start = diagonalStart(row);
        std::string text = productName;
        if (start < 0) text = text.substr(static_cast<std::size_t>(-start)) + " ";
        setCursor(row, start < 0 ? 0 : start);
        putText(text.c_str(), diagonalColors[row / 2]);
    }
}

// The diagonal's black channel: the name's cells and one blank on each side.
bool inChannel(int row, int col) {
    const int start = diagonalStart(row);
    return col >= start - 1 && col <= start + nameLength;
}

bool insideBox(const TitleBox& box, int row, int col) {
    return row >= box.top && row <= box.bottom && col >= box.left && col <= box.right;
}

std::uint8_t boxChar(const TitleBox& box, int row, int col) {
    const bool top = row == box.top;
    const bool bottom = row == box.bottom;
    if (col == box.left) return top ? 0xDA : bottom ? 0xC0 : 0xB3;
    if (col == box.right) return top ? 0xBF : bottom ? 0xD9 : 0xB3;
    return top || bottom ? 0xC4 : ' ';
}

// Writes the box row by row in runs, leaving out the channel and, for the back box, the
// cells the front box covers.
void drawBox(const TitleBox& box, const TitleBox* cover) {
    for (int row = box.top; row <= box.bottom; ++row) {
        std::string run;
        int runStart = box.left;
        for (int col = box.left; col <= box.right + 1; ++col) {
            const bool shown = col <= box.right && !inChannel(row, col) &&
                               (cover == nullptr || !insideBox(*cover, row, col));
            if (shown) {
                if (run.empty()) runStart = col;
                run += static_cast<char>(boxChar(box, row, col));
            } else if (!run.empty()) {
                setCursor(row, runStart);
                putText(run.c_str(), box.attribute);
                run.clear();
            }
        }
    }
}

// A red band edged in white, between two full blocks; its label is one of the texts.
void drawBanner() {
    const char fills[] = {'\xDF', ' ', '\xDC'};
    for (int i = 0; i < 3; ++i) {
        const std::string band(bannerRight - bannerLeft - 1, fills[i]);
        setCursor(bannerTop + i, bannerLeft);
        putText("\xDB", 0x0F);
        putText(band.c_str(), 0x4F);
        putText("\xDB", 0x0F);
    }
}

}  // namespace

void drawTitleScreen() {
    drawDiagonal();
    drawBanner();
    drawBox(backBox, &frontBox);
    drawBox(frontBox, nullptr);
    for (const TitleText& piece : titleTexts) {
        setCursor(piece.row, piece.col);
        putText(piece.text, piece.attribute);
    }
}
