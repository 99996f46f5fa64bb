#include <gtest/gtest.h>

#include "scenario.h"

TEST(Startup, StatusLineReadsOverwriteAtTheBottom) {
    Scenario s;
    s.skipTitle();
    s.run();
    EXPECT_EQ(s.text(24, 0, 79),
              "F1-help  file[               ]  [OVRWRT] rc[ 0, 0] chr[20] spc[ ] inc[\x1A] "
              "lin[\xC5]");
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);
}
