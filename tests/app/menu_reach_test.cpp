// The utilities menu and the help where the terminal keeps F10 or F1 for itself: Alt-M
// and Alt-K do what those keys do, a click on the status line opens the menu, and a
// terminal known to keep F10 hears once, on the status row, how else the menu opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenario.h"

namespace {

std::string screenAndCursor() {
    std::string all;
    for (int row = 0; row < screenRows; ++row) all += Scenario::rowText(row);
    return all + "@" + std::to_string(Scenario::cursorRow()) + "," +
           std::to_string(Scenario::cursorCol());
}

// The screen a script leaves, from a work screen holding "hi" with the cursor after it.
std::string after(const std::function<void(Scenario&)>& script) {
    Scenario s;
    s.skipTitle().type("hi");
    script(s);
    s.run();
    return screenAndCursor();
}

TEST(MenuReach, AltKAndAltMDoWhatF1AndF10Do) {
    const auto keysThen = [](std::initializer_list<KeyCode> keys) {
        return [keys](Scenario& s) { s.keys(keys); };
    };
    EXPECT_EQ(after(keysThen({keys::altK})), after(keysThen({keys::f1})));
    EXPECT_EQ(after(keysThen({keys::altK, keys::pgDn})), after(keysThen({keys::f1, keys::pgDn})));
    EXPECT_EQ(after(keysThen({keys::altM})), after(keysThen({keys::f10})));
    EXPECT_NE(after(keysThen({keys::altM})), after(keysThen({})));
    // Back from the menu with E, the work and the cursor as they were; Q quits.
    EXPECT_EQ(after([](Scenario& s) { s.keys({keys::altM}).type("E"); }), after(keysThen({})));
    Scenario quit;
    EXPECT_EQ(quit.skipTitle().keys({keys::altM}).type("Q").run(), 0);
}

TEST(MenuReach, AClickOnTheStatusLineOpensTheMenu) {
    const std::string menu = after([](Scenario& s) { s.keys({keys::f10}); });
    const std::string menuOnTop = after([](Scenario& s) { s.keys({keys::pgUp, keys::f10}); });
    const std::string editing = after([](Scenario&) {});
    EXPECT_EQ(after([](Scenario& s) { s.click(24, 40); }), menu);
    EXPECT_EQ(after([](Scenario& s) { s.click(24, 0); }), menu);
    EXPECT_EQ(after([](Scenario& s) { s.keys({keys::pgUp}).click(0, 79); }), menuOnTop);
    // Not a click on the status line: a press alone, a press dragged off it, a click on
    // row 24 when the status line is elsewhere.
    EXPECT_EQ(after([](Scenario& s) { s.press(24, 40); }), editing);
    EXPECT_EQ(after([](Scenario& s) { s.press(24, 40).dragTo(20, 40).release(20, 40); }), editing);
    EXPECT_NE(after([](Scenario& s) { s.keys({keys::pgUp}).click(24, 5); }), menuOnTop);
    EXPECT_NE(after([](Scenario& s) { s.keys({keys::pgDn}).click(24, 5); }), menu);
    // From the menu, E goes back to the work as it was.
    EXPECT_EQ(after([](Scenario& s) { s.click(24, 40).type("E"); }), editing);
}

TEST(MenuReach, ATerminalThatKeepsF10IsToldOnceHowTheMenuOpens) {
    const std::string hint =
        " F10 IS THE TERMINAL'S OWN: Alt-M OR A CLICK ON THIS LINE = MENU, Alt-K = HELP  ";
    Scenario s;
    s.host.menuKeyKept = true;
    s.skipTitle().run();
    EXPECT_EQ(s.rowText(24), hint);
    EXPECT_EQ(s.rowText(0), std::string(80, ' '));  // the work screen is untouched
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);

    // The first key does what it always does, and the status line is back for good.
    const auto firstKey = [](bool kept) {
        Scenario t;
        t.host.menuKeyKept = kept;
        t.skipTitle().type("a").pause(500).run();
        return screenAndCursor();
    };
    EXPECT_EQ(firstKey(true), firstKey(false));
    EXPECT_EQ(firstKey(true).substr(0, 2), "a ");
}

}  // namespace
