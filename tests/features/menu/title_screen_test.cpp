#include <gtest/gtest.h>

#include "golden_screen.h"
#include "scenario.h"

namespace {

// Hex digits: that foreground on black; letters: the boxes, their texts and the banner.
const AttributeLegend titleLegend = {
    {'1', 0x01}, {'2', 0x02}, {'3', 0x03}, {'4', 0x04}, {'6', 0x06}, {'7', 0x07},
    {'9', 0x09}, {'A', 0x0A}, {'B', 0x0B}, {'C', 0x0C}, {'D', 0x0D}, {'E', 0x0E},
    {'F', 0x0F}, {'g', 0x2E}, {'G', 0x2F}, {'h', 0x6E}, {'R', 0x4F},
};

}  // namespace

TEST(TitleScreen, ShowsDuringTheWaitAtStart) {
    Scenario s;
    s.run();  // no keys: stopped inside the two-second wait
    EXPECT_TRUE(screenMatches(loadGolden("title_screen", titleLegend)));
}

TEST(TitleScreen, StaysUntilTheWorkScreenWhenStartedWithTwoWords) {
    Scenario s;
    s.run({"one", "two"});  // stopped in the editor, the work screen drawn
    EXPECT_EQ(Scenario::rowText(0), std::string(80, ' '));
    EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
}

TEST(TitleScreen, KeyThatEndsTheWaitIsConsumed) {
    for (KeyCode key : {KeyCode{'x'}, keys::f1, keys::f3, keys::esc, keys::right}) {
        Scenario s;
        s.keys({key}).type("!");
        s.run();
        EXPECT_EQ(Scenario::text(0, 0, 2), "! ") << "key " << key;
        EXPECT_EQ(Scenario::cursorCol(), 1);
        EXPECT_EQ(Scenario::rowText(1), std::string(80, ' '));
        EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
    }
}
