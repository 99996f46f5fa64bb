/*
 * Cuts a display run into drawable pieces, recording each refused cell, and packs source tokens
 * into groups of bounded width.
 */
#include "features/codegen/target_runs.h"

#include <string>

std::vector<RunPiece> splitRun(const DisplayRun& run,
                               const std::function<bool(int, int, std::uint8_t)>& drawable,
                               std::vector<SkippedCell>& skipped) {
    std::vector<RunPiece> pieces;
    bool open = false;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        int col = run.col + static_cast<int>(i);
        std::uint8_t character = run.text[i];
        if (!drawable(run.row, col, character)) {
            skipped.push_back({run.row, col, character});
            open = false;
            continue;
        }
        // A new piece takes the column of its first drawable cell: "AB?CD" at column 10 with "?"
        // refused gives pieces at 10 and 13.
        if (!open) pieces.push_back({run.row, col, {}});
        pieces.back().text.push_back(character);
        open = true;
    }
    return pieces;
}

std::vector<std::vector<std::string>> groupTokens(const std::vector<std::string>& tokens,
                                                  std::size_t width) {
    std::vector<std::vector<std::string>> groups;
    std::size_t used = 0;
    for (const std::string& token : tokens) {
        // The first token opens a group whatever its size. With width 8, tokens of 4, 4 and 1
        // characters give two groups.
        if (groups.empty() || used + token.size() > width) {
            groups.emplace_back();
            used = 0;
        }
        groups.back().push_back(token);
        used += token.size();
    }
    return groups;
}
