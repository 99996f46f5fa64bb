// A display run cut into the pieces a target can draw: cells it cannot draw are left
// out and listed, so that the code can say why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

struct RunPiece {
    int row = 0;
    int col = 0;
    std::vector<std::uint8_t> text;
};

struct SkippedCell {
    int row = 0;
    int col = 0;
    std::uint8_t character = 0;
};

// Splits `run` at every cell that `drawable(row, col, character)` refuses; those cells
// go to `skipped`. Pieces keep the run's order and are never empty.
std::vector<RunPiece> splitRun(const DisplayRun& run,
                               const std::function<bool(int, int, std::uint8_t)>& drawable,
                               std::vector<SkippedCell>& skipped);

// Cuts `tokens` (the source form of each character, in order) into groups whose joined
// length stays within `width`; a token longer than width stands alone.
std::vector<std::vector<std::string>> groupTokens(const std::vector<std::string>& tokens,
                                                  std::size_t width);
