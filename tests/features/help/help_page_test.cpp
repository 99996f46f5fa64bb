/*
 * Plays scripted keys into the editor and checks both help pages and what is left once they close.
 * Each test queues its keys on a Scenario, runs it, then reads the screen. The screen checks take
 * no Scenario object, so they must follow the run they are about, before another one starts.
 * skipTitle comes first, because the title screen consumes the key that ends its wait. Whole pages
 * are compared with stored golden screens; closing is checked by typing one more character and
 * seeing where it lands.
 */
#include <gtest/gtest.h>

#include "golden_screen.h"
#include "scenario.h"

namespace {

// The attribute map names each cell's colour itself, as the title screen's does (a hex
// digit: that foreground on black), not by the letters the page's data uses.
const AttributeLegend helpLegend = {
    {'2', 0x02}, {'6', 0x06}, {'7', 0x07}, {'9', 0x09}, {'A', 0x0A},
    {'B', 0x0B}, {'C', 0x0C}, {'E', 0x0E}, {'F', 0x0F},
};

GoldenScreen helpGolden() {
    return loadGolden("help_page", helpLegend);
}

GoldenScreen secondPageGolden() {
    return loadGolden("help_page_two", helpLegend);
}

}  // namespace

TEST(HelpPage, F1ShowsThePage) {
    Scenario s;
    s.skipTitle().type("hello").keys({keys::f1});
    s.run();
    EXPECT_TRUE(screenMatches(helpGolden()));
}

TEST(HelpPage, PageIsTheSameWithStatusLineHiddenOrOtherColours) {
    Scenario hidden;
    // PgDn in the editor hides the status line; on the help page the same key turns to the second
    // page.
    hidden.skipTitle().keys({keys::pgDn, keys::f1});
    hidden.run();
    EXPECT_TRUE(screenMatches(helpGolden()));

    Scenario colored;
    // These keys set attribute 1E for the characters and the status line, yet the page must match
    // the same golden screen.
    colored.skipTitle().keys({keys::f3, keys::f2}).type("1e\r\r").keys({keys::f1});
    colored.run();
    EXPECT_TRUE(screenMatches(helpGolden()));
}

TEST(HelpPage, ClosingKeyOnlyClosesThePage) {
    for (KeyCode key :
         {keys::esc, keys::f3, keys::f1, keys::right, keys::enter, keys::pgUp, KeyCode{'q'}}) {
        Scenario s;
        // The '!' shows what the closing key did. Had 'q' leaked into the editor, row 0 would read
        // "helloq!"; had the page stayed open, the '!' would have been spent on closing it.
        s.skipTitle().type("hello").keys({keys::f1, key}).type("!");
        s.run();
        // Only the '!' reached the editor: it follows "hello" with nothing between.
        EXPECT_EQ(Scenario::text(0, 0, 7), "hello! ") << "closing key " << key;
        EXPECT_EQ(Scenario::cursorRow(), 0);
        EXPECT_EQ(Scenario::cursorCol(), 6);
        EXPECT_EQ(Scenario::rowText(1), std::string(80, ' '));
        EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
        EXPECT_TRUE(s.host.beeps.empty());
    }
}

TEST(HelpPage, ClosingBringsBackScreenColoursAndStatusLine) {
    Scenario s;
    s.skipTitle().keys({keys::f3, keys::f2}).type("1e\r\r").type("ab");
    s.keys({keys::f1, keys::esc}).type("c");
    s.run();
    // Attribute 0x1E in the high byte, 'a' (0x61) in the low one.
    EXPECT_EQ(Scenario::cell(0, 0), 0x1E61);
    EXPECT_EQ(Scenario::cell(0, 1), 0x1E62);
    EXPECT_EQ(Scenario::cell(0, 2), 0x1E63);  // charColor is the same afterwards
    EXPECT_EQ(Scenario::attr(24, 0), 0x1E);
    EXPECT_EQ(Scenario::text(24, 44, 5), " 0, 3");
}

TEST(HelpPage, ClosingWithStatusLineHiddenLeavesItHidden) {
    Scenario s;
    // With the line hidden, row 24 can be typed on. If closing the page brought the line back, row
    // 24 would start with "F1-help".
    s.skipTitle().keys({keys::pgDn, keys::end}).type("bottom").keys({keys::f1, keys::esc});
    s.run();
    EXPECT_EQ(Scenario::text(24, 0, 7), "bottom ");
    EXPECT_EQ(Scenario::cursorRow(), 24);
    EXPECT_EQ(Scenario::cursorCol(), 6);
}

TEST(HelpPage, PgDnShowsTheSecondPage) {
    Scenario s;
    s.skipTitle().type("hello").keys({keys::f1, keys::pgDn});
    s.run();
    EXPECT_TRUE(screenMatches(secondPageGolden()));

    // The same from the utilities menu, and with another character colour.
    Scenario menu;
    menu.skipTitle().keys({keys::f3, keys::f2}).type("1e\r\r").keys({keys::f10, 'H', keys::pgDn});
    menu.run();
    EXPECT_TRUE(screenMatches(secondPageGolden()));
}

// PgUp does not lead back to the first page. If it did, the '!' would close that page and never
// reach row 0.
TEST(HelpPage, AnyKeyClosesTheSecondPageAndOnlyClosesIt) {
    for (KeyCode key : {keys::pgUp, keys::pgDn, keys::esc, keys::f1, keys::altBackspace,
                        keys::enter, KeyCode{'q'}}) {
        Scenario s;
        s.skipTitle().type("hello").keys({keys::f1, keys::pgDn, key}).type("!");
        s.run();
        EXPECT_EQ(Scenario::text(0, 0, 7), "hello! ") << "closing key " << key;
        EXPECT_EQ(Scenario::rowText(1), std::string(80, ' '));
        EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
        EXPECT_EQ(Scenario::text(24, 44, 5), " 0, 6");
        EXPECT_TRUE(s.host.beeps.empty());
    }
    // In the menu, closing it brings the menu back.
    Scenario menu;
    menu.skipTitle().keys({keys::f10, 'H', keys::pgDn, keys::pgUp});
    menu.run();
    EXPECT_EQ(Scenario::text(4, 11, 12), "E dit screen");
}
