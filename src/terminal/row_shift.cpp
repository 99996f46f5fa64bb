/*
 * Looks for a band of rows that a terminal scroll could put in place, and updates the frame pair
 * to match such a scroll. findRowShift tries small shifts both ways and scores each run of
 * matching rows by the repainting it saves. applyRowShift rewrites frames.shown, so a later
 * comparison finds only what the scroll leaves to paint.
 */
#include "terminal/row_shift.h"

#include <algorithm>

namespace {

constexpr int maxShift = 3;
// Rows with more than one look on them that a scroll saves repainting; fewer are
// cheaper painted (a scroll costs about as much as a short row).
constexpr int worthRows = 2;

using Looks = std::array<std::uint32_t, screenRows * screenCols>;

bool sameRow(const Looks& a, int rowA, const Looks& b, int rowB) {
    const auto at = [](const Looks& looks, int row) {
        return looks.begin() + static_cast<std::ptrdiff_t>(row) * screenCols;
    };
    return std::equal(at(a, rowA), at(a, rowA) + screenCols, at(b, rowB));
}

bool uniform(const Looks& looks, int row) {
    const auto first = looks.begin() + static_cast<std::ptrdiff_t>(row) * screenCols;
    return std::all_of(first, first + screenCols,
                       [first](std::uint32_t look) { return look == *first; });
}

}  // namespace

std::optional<RowShift> findRowShift(const FramePair& frames) {
    int differing = 0;
    for (int row = 0; row < screenRows; ++row) {
        differing += frames.rowsToCompare[static_cast<std::size_t>(row)] != 0 &&
                     !sameRow(frames.wanted, row, frames.shown, row);
    }
    if (differing <= worthRows) return std::nullopt;
    std::optional<RowShift> best;
    // One below the threshold, so a gain of 2 passes the strict test below; on a tie the earlier
    // find, with the smaller or equal count, stays.
    int bestGain = worthRows - 1;
    for (int count = 1; count <= maxShift; ++count) {
        for (const bool up : {true, false}) {
            // Runs of rows the terminal shows count rows further along.
            int runStart = -1;
            int gain = 0;
            // The extra pass at screenRows never matches, which closes a run that reaches the last
            // row.
            for (int row = 0; row <= screenRows; ++row) {
                const int from = up ? row + count : row - count;
                const bool moved = row < screenRows && from >= 0 && from < screenRows &&
                                   sameRow(frames.wanted, row, frames.shown, from);
                if (moved) {
                    if (runStart < 0) runStart = row, gain = 0;
                    // Rows already right or in a single look extend the run but add no gain.
                    gain += !sameRow(frames.wanted, row, frames.shown, row) &&
                            !uniform(frames.wanted, row);
                    continue;
                }
                if (runStart >= 0 && gain > bestGain) {
                    bestGain = gain;
                    // The band also takes in the rows the run comes from: wanted rows 5-9 shown at
                    // 6-10 give top 5, bottom 10.
                    best = up ? RowShift{runStart, row - 1 + count, count, true}
                              : RowShift{runStart - count, row - 1, count, false};
                }
                runStart = -1;
            }
        }
    }
    return best;
}

void applyRowShift(FramePair& frames, const RowShift& shift, std::uint32_t incoming) {
    auto row = [&frames](int r) {
        return frames.shown.begin() + static_cast<std::ptrdiff_t>(r) * screenCols;
    };
    if (shift.up) {
        std::copy(row(shift.top + shift.count), row(shift.bottom + 1), row(shift.top));
        std::fill(row(shift.bottom + 1 - shift.count), row(shift.bottom + 1), incoming);
    } else {
        // Source and target can overlap, so a move down copies from the end, before the rows still
        // to be read are overwritten.
        std::copy_backward(row(shift.top), row(shift.bottom + 1 - shift.count),
                           row(shift.bottom + 1));
        std::fill(row(shift.top), row(shift.top + shift.count), incoming);
    }
    // Rows that were equal may differ now that shown has moved, so the whole band is compared
    // again.
    for (int r = shift.top; r <= shift.bottom; ++r)
        frames.rowsToCompare[static_cast<std::size_t>(r)] = 1;
}
