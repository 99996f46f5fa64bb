// How the command line shapes the start: the title pause, the file, the blank screen.
#include <gtest/gtest.h>

#include "scenario.h"

namespace {

TEST(Startup, TwoWordsOpenNothingAndDoNotPause) {
    Scenario s;
    s.type("x");
    s.run({"one", "two"});
    EXPECT_EQ(s.ch(0, 0), 'x');
    EXPECT_EQ(s.text(24, 14, 15), std::string(15, ' '));
    EXPECT_EQ(s.copyCell(10, 10), 0x0720);
}

TEST(Startup, NoWordPausesForTheTitleAndEatsTheKeyThatEndsIt) {
    Scenario s;
    s.type("xy");
    s.run();
    EXPECT_EQ(s.text(0, 0, 2), "y ");
    EXPECT_EQ(s.text(24, 0, 7), "F1-help");
}

TEST(Startup, AWordWithoutADotGetsTheScreenImageExtension) {
    Scenario s;
    s.pause(2500);
    s.run({"drawing"});
    EXPECT_EQ(s.text(24, 14, 15), "drawing.scr    ");
    Scenario dotted;  // a dot anywhere, even in a directory part, keeps the word as it is
    dotted.pause(2500);
    dotted.run({"my.dir/drawing"});
    EXPECT_EQ(dotted.text(24, 14, 15), "drawing        ");
}

}  // namespace
