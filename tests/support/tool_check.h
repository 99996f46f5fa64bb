// Tests that need a tool the machine may lack (tmux, a compiler, an interpreter, a
// library) skip and name it; with KELVASTRUM_STRICT=1 in the environment, as CI runs
// them, a missing tool is a failure instead, so a green run has run every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace tool_check {

inline bool strict() {
    const char* value = std::getenv("KELVASTRUM_STRICT");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// True when a program of that name is on PATH.
inline bool onPath(const std::string& name) {
    std::string command = "command -v '" + name + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace tool_check

// Skips the test (fails it in strict mode) with the message unless `present` holds. Use it
// where GTEST_SKIP would stand: in a test body or a void helper or SetUp.
#define KELVASTRUM_NEED(present, message)                                              \
    do {                                                                               \
        if (!(present)) {                                                              \
            if (tool_check::strict()) FAIL() << "missing in strict mode: " << message; \
            GTEST_SKIP() << message;                                                   \
        }                                                                              \
    } while (0)
