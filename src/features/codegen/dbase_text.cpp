/*
 * Turns screen bytes into dBASE string expressions and attributes into colour strings, using only
 * the arguments.
 */
#include "features/codegen/dbase_text.h"

namespace {

// Indexed by the three colour bits of an attribute: 1 is blue, 2 green, 4 red.
constexpr const char* colorLetters[8] = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

bool needsChr(std::uint8_t c) {
    return c < 0x20 || c == 0x7F || c == '&';
}

}  // namespace

std::string dbaseExpression(const std::vector<std::uint8_t>& text) {
    std::string expression;
    std::string piece;
    bool hasDouble = false, hasSingle = false;
    auto join = [&](const std::string& part) {
        if (!expression.empty()) expression += " + ";
        expression += part;
    };
    // Ends the quoted piece and clears both flags, so the next piece chooses its quote afresh.
    // Empty pieces are skipped, so two control bytes in a row give no "" between them.
    auto closePiece = [&] {
        if (piece.empty()) return;
        char quote = hasDouble ? '\'' : '"';
        join(quote + piece + quote);
        piece.clear();
        hasDouble = hasSingle = false;
    };
    for (std::uint8_t c : text) {
        if (needsChr(c)) {
            closePiece();
            join("CHR(" + std::to_string(c) + ")");
            continue;
        }
        // A piece never holds both quotes: a"b'c gives 'a"b' + "'c".
        if ((c == '"' && hasSingle) || (c == '\'' && hasDouble)) closePiece();
        hasDouble = hasDouble || c == '"';
        hasSingle = hasSingle || c == '\'';
        piece += static_cast<char>(c);
    }
    closePiece();
    return expression;
}

std::string dbaseColor(int attr) {
    std::string color = colorLetters[attr & 7];
    if ((attr & 0x08) != 0) color += '+';
    if ((attr & 0x80) != 0) color += '*';
    return color + "/" + colorLetters[(attr >> 4) & 7];
}
