// How the command line shapes the start: the title pause, the file, the blank screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "temp_dir.h"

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
    Scenario inDirectory;  // a dot in a directory part is no extension
    inDirectory.pause(2500);
    inDirectory.run({"my.dir/drawing"});
    EXPECT_EQ(inDirectory.text(24, 14, 15), "drawing.scr    ");
    Scenario dotted;  // a dot in the last part keeps the word as it is
    dotted.pause(2500);
    dotted.run({"my.dir/draw.ing"});
    EXPECT_EQ(dotted.text(24, 14, 15), "draw.ing       ");
}

TEST(Startup, AWordIsTheWholeArgumentLineBreaksIncluded) {
    // The shell passes a name whole: one holding a line feed names that file, never the
    // file named by the part before the line feed. Empty words are no words.
    TempDir dir;
    dir.write("FORM.scr", filledScreen(0x1F41));
    dir.write("FORM\nX.scr", filledScreen(0x2E42));
    Scenario named;
    named.pause(2500).type("Z").keys({keys::f10, 'S', keys::enter});
    named.run({dir.file("FORM\nX.scr")});
    EXPECT_EQ(named.copyCell(3, 3), 0x2E42);
    EXPECT_EQ(dir.read("FORM\nX.scr").at(0), 'Z');
    EXPECT_EQ(dir.read("FORM.scr"), filledScreen(0x1F41));  // not read, not written over

    struct Case {
        std::vector<std::string> args;
        const char* fileField;
    };
    const Case cases[] = {
        {{"ab\ncd"}, "ab\ncd.scr      "},
        {{"", "x.y"}, "x.y            "},
        {{""}, "               "},
    };
    for (const auto& c : cases) {
        Scenario s;
        s.pause(2500).type("xy");  // after the title or the load's message
        s.run(c.args);
        EXPECT_EQ(s.text(24, 0, 7), "F1-help") << c.args[0];
        EXPECT_EQ(s.text(24, 14, 15), c.fileField) << c.args[0];  // a line feed is a glyph
        EXPECT_EQ(s.text(0, 0, 2), "xy") << c.args[0];
        EXPECT_EQ(s.text(23, 0, 7), "       ") << c.args[0];
    }
}

}  // namespace
