/*
 * Paints the utilities menu from two tables and maps a clicked cell back to a key from the same
 * tables, so the picture and the mouse choices agree. Drawing goes down the rows, laying the left
 * side, the fixed texts, a source target's line where the row has one, then the right side. A
 * click yields a plain key code, which the menu handles like a typed key.
 */
#include "features/menu/utilities_menu_layout.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "features/codegen/source_targets.h"

namespace {

constexpr std::uint8_t frameColor = 0x4E;

// A text starting at column 7 holds its key at index 4, where menuChoiceAt reads it; a choice
// moved to another column would still be drawn but no longer answer a click.
struct MenuText {
    int row;
    int col;
    std::uint8_t attribute;
    const char* text;
};

// Row by row, in the order they are written; the sides of rows 2-21 come around them.
constexpr MenuText menuTexts[] = {
    {4, 7, 0x0E, "    E"},
    {4, 12, 0x0F, " dit screen                     "},
    {5, 7, 0x0E, "    R"},
    {5, 12, 0x0F, " ead file "},
    {5, 22, 0x07, "(screen image)           "},
    {6, 7, 0x0E, "    S"},
    {6, 12, 0x0F, " ave file"},
    {6, 22, 0x07, "(screen image)           "},
    {7, 7, 0x0E, "    T"},
    {7, 12, 0x0F, " ext file save"},
    {7, 27, 0x07, "(ASCII)"},
    {8, 7, 0x0E, "    D"},
    {8, 12, 0x0F, " irectory                       "},
    {12, 11, 0x70, "  write source code     "},
    {13, 7, 0x0E, "    1"},
    {13, 12, 0x0F, " .. DeSmet C                    "},
    {14, 7, 0x0E, "    2"},
    {14, 12, 0x0F, " .. dBASE II/III"},
    {15, 7, 0x0E, "    3"},
    {15, 12, 0x0F, " .. Basic"},
    {15, 21, 0x0E, " "},
    {15, 22, 0x0F, "                      "},
    {16, 7, 0x0E, "    4"},
    {16, 12, 0x0F, " .. Turbo"},
    {16, 22, 0x0F, "Pascal                "},
    {18, 7, 0x0E, "    Q"},
    {18, 12, 0x0F, " uit to DOS                     "},
    {19, 7, 0x0E, "   ( )                               "},
};

// The source targets past the first four, each on a row the layout above leaves empty,
// drawn in the same style from the target table.
struct TargetRow {
    char key;
    int row;
};
constexpr TargetRow targetRows[] = {{'5', 17}, {'6', 11}};

// Null for a row outside targetRows; both callers test for that before using the target.
const SourceTarget* targetOnRow(int row) {
    for (const TargetRow& t : targetRows)
        if (t.row == row) return sourceTargetForKey(t.key);
    return nullptr;
}

constexpr char notice[] = "Kelvastrum - text screen designer";
static_assert(sizeof notice - 1 == 33, "the notice fills columns 10 to 42");

void writeAt(int row, int col, std::uint8_t attribute, const char* text) {
    setCursor(row, col);
    putText(text, attribute);
}

}  // namespace

void drawUtilitiesMenu() {
    writeAt(1, 5, frameColor, "      Utilities                            ");
    for (int row = 2; row <= 21; ++row) {
        writeAt(row, 5, frameColor, "  ");
        for (const MenuText& item : menuTexts) {
            if (item.row == row) writeAt(item.row, item.col, item.attribute, item.text);
        }
        if (const SourceTarget* target = targetOnRow(row)) {
            std::string label = std::string(" .. ") + target->label;
            // Padding or cutting to 32 characters fills columns 12 to 43, short of the frame's
            // side at 46.
            label.resize(32, ' ');
            writeAt(row, 7, 0x0E, (std::string("    ") + target->key).c_str());
            writeAt(row, 12, 0x0F, label.c_str());
        }
        writeAt(row, 46, frameColor, "  ");
    }
    writeAt(22, 5, frameColor, "     ");
    writeAt(22, 10, 0x40, notice);
    writeAt(22, 43, frameColor, "     ");
}

KeyCode menuChoiceAt(int row, int col) {
    constexpr int choiceCol = 7;   // where a choice's key text begins
    constexpr int keyAt = 4;       // the key's place in that text (column 11)
    constexpr int insideLeft = 7;  // between the frame's sides
    constexpr int insideRight = 45;
    if (col < insideLeft || col > insideRight) return 0;
    if (const SourceTarget* target = targetOnRow(row)) return static_cast<KeyCode>(target->key);
    for (const MenuText& item : menuTexts) {
        // The heading on row 12 begins at column 11, so it is skipped and a click there gives 0.
        if (item.row != row || item.col != choiceCol) continue;
        const auto key = static_cast<unsigned char>(item.text[keyAt]);
        // Row 5 gives 'R'. Row 19 also begins at column 7, but its index 4 is the space between
        // the brackets, so it is no choice.
        return std::isalnum(key) != 0 ? key : 0;
    }
    return 0;
}

void redrawMenuRowEnd(int row) {
    writeAt(row, 46, frameColor, "  ");
    // 48 + 32 = 80, so the span reaches the display's right edge.
    clearSpan(row, 48, 32, 0x07);
}
