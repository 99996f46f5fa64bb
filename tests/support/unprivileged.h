// Runs a piece of a test as an unprivileged user: permission bits do not stop root, and
// CI runs the tests as root, so cases about refused access run in a child that has given
// up root (nobody, 65534). As an ordinary user the piece runs in the test itself.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tool_check.h"

// Runs body without root's rights and reports its failures in the calling test. The
// directories body uses must be reachable by nobody (mode 0755 or wider).
inline void runUnprivileged(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    KELVASTRUM_NEED(WEXITSTATUS(status) != 3, "cannot become an unprivileged user");
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its messages are above)";
}
