// Shared by the robustness tests: a scratch directory that is the current directory and
// the home directory for the test, and hand-built screen images.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenario.h"
#include "temp_dir.h"

// Every file a test's program writes lands in the scratch directory: the rescue's last
// fallback is the home directory, so that is moved there too.
class ScratchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        if (home != nullptr) savedHome = home;
        ::setenv("HOME", dir.path().c_str(), 1);
        dir.enter();
    }
    void TearDown() override {
        if (savedHome.empty()) {
            ::unsetenv("HOME");
        } else {
            ::setenv("HOME", savedHome.c_str(), 1);
        }
    }

    TempDir dir;
    std::string savedHome;
};

// Puts text into a screen image at (row, col) with one attribute.
inline void putBytes(Bytes& screen, int row, int col, const std::string& text,
                     std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t at = static_cast<std::size_t>(row * 160 + (col + static_cast<int>(i)) * 2);
        screen[at] = static_cast<std::uint8_t>(text[i]);
        screen[at + 1] = attribute;
    }
}
