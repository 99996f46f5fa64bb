// Golden files: what a test expects, kept beside it. KELVASTRUM_UPDATE_GOLDENS=1 in the
// environment turns a mismatch into a rewrite of the golden (the test passes and says
// which file it rewrote), so a deliberate change of output is one run and a reviewed diff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace golden_file {

inline bool updating() {
    const char* value = std::getenv("KELVASTRUM_UPDATE_GOLDENS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

inline std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line (counted from 1) where two texts first differ.
inline int firstDifferentLine(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return 1 + static_cast<int>(std::count(a.begin(), a.begin() + static_cast<long>(at), '\n'));
}

// Whether actual is the golden file's text byte for byte; rewrites the file instead of
// failing when goldens are being updated.
inline ::testing::AssertionResult matches(const std::string& actual,
                                          const std::filesystem::path& file) {
    const std::string expected = read(file);
    if (actual == expected) return ::testing::AssertionSuccess();
    if (updating()) {
        std::ofstream(file, std::ios::binary) << actual;
        std::fprintf(stderr, "rewrote the golden %s\n", file.c_str());
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << file.string() << " differs from line " << firstDifferentLine(actual, expected)
           << " on (" << (expected.empty() ? "the file is missing or empty; " : "")
           << "KELVASTRUM_UPDATE_GOLDENS=1 rewrites it)\n"
           << ::testing::internal::EqFailure("golden", "actual", ::testing::PrintToString(expected),
                                             ::testing::PrintToString(actual), false)
                  .message();
}

}  // namespace golden_file
