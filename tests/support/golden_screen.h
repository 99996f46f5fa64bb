// Hand-drawn golden screens: a text file of up to 25 rows (UTF-8, the code page 437
// glyphs as Unicode) and an attribute map with one letter per cell, read through a legend.
// A blank in the text only asks for a black background, the rest exact attributes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using AttributeLegend = std::map<char, std::uint8_t>;

struct GoldenScreen {
    std::vector<std::string> rows;   // 25 rows of 80 code page 437 bytes
    std::vector<std::string> attrs;  // 25 rows of 80 legend letters
    AttributeLegend legend;
    std::string base;  // the files' path without .txt and .attr
};

// Reads GOLDEN_DIR/<name>.txt and <name>.attr; short rows and missing rows are blank.
GoldenScreen loadGolden(const std::string& name, const AttributeLegend& legend);

// Compares the console's screen with the golden; on a mismatch the message holds the
// actual screen (text and attribute map) and the first differing cells. With
// KELVASTRUM_UPDATE_GOLDENS=1 in the environment a mismatch rewrites the golden's two
// files from the screen instead (review each change before committing it); an attribute
// the legend has no letter for still fails.
::testing::AssertionResult screenMatches(const GoldenScreen& golden);
