// A run of document rows, for telling which rows a change can have touched.
#pragma once

#include <algorithm>

#include "model/document.h"

// Rows first..end-1; empty when end <= first.
struct RowSpan {
    int first = 0;
    int end = 0;

    // Every row a document can have.
    static RowSpan all() { return {0, documentMaxRows}; }
    // The 25 rows of a view from top.
    static RowSpan viewFrom(int top) { return {top, top + screenRows}; }

    bool empty() const { return end <= first; }
    // Grows to take in other too, with the rows between: one run stays cheap to walk.
    void add(RowSpan other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        first = std::min(first, other.first);
        end = std::max(end, other.end);
    }
    // The rows of this run below rows.
    RowSpan within(int rows) const { return {std::max(first, 0), std::min(end, rows)}; }
};
