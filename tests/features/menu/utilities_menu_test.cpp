// The utilities menu (F10): its layout, its keys and what it leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "features/codegen/source_targets.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// A scenario with the menu open over a work screen holding "hello" on row 0.
struct MenuScenario : Scenario {
    MenuScenario() { skipTitle().type("hello").keys({keys::f10}); }
};

}  // namespace

TEST(UtilitiesMenu, LayoutCellForCell) {
    Scenario s;
    s.skipTitle().keys({keys::f10}).run();
    const std::string rows[25] = {
        "",
        "           Utilities",
        "",
        "",
        "           E dit screen",
        "           R ead file (screen image)",
        "           S ave file (screen image)",
        "           T ext file save (ASCII)",
        "           D irectory",
        "",
        "",
        "           6 .. Python with curses",
        "             write source code",
        "           1 .. DeSmet C",
        "           2 .. dBASE II/III",
        "           3 .. Basic",
        "           4 .. Turbo Pascal",
        "           5 .. C for curses",
        "           Q uit to DOS",
        "          ( )",
        "",
        "",
        "          Kelvastrum - text screen designer",
        "",
        "",
    };
    for (int row = 0; row < 25; ++row) EXPECT_EQ(s.rowText(row), padded(rows[row])) << row;

    // The frame: title bar, sides and bottom bar in yellow on red.
    for (int col = 0; col < 80; ++col) {
        EXPECT_EQ(s.attr(1, col), col >= 5 && col <= 47 ? 0x4E : 0x07) << col;
        std::uint8_t bar = col >= 10 && col <= 42 ? 0x40 : (col >= 5 && col <= 47 ? 0x4E : 0x07);
        EXPECT_EQ(s.attr(22, col), bar) << col;
    }
    for (int row = 2; row <= 21; ++row) {
        for (int col : {5, 6, 46, 47}) EXPECT_EQ(s.attr(row, col), 0x4E) << row << "," << col;
        for (int col : {4, 48}) EXPECT_EQ(s.attr(row, col), 0x07) << row << "," << col;
    }
    struct Colour {
        int row, col;
        std::uint8_t attribute;
    } colours[] = {
        {2, 7, 0x07},   {4, 7, 0x0E},   {4, 11, 0x0E},  {4, 12, 0x0F},  {4, 43, 0x0F},
        {4, 44, 0x07},  {5, 21, 0x0F},  {5, 22, 0x07},  {5, 45, 0x07},  {6, 20, 0x0F},
        {6, 21, 0x07},  {7, 25, 0x0F},  {7, 27, 0x07},  {12, 10, 0x07}, {12, 11, 0x70},
        {12, 34, 0x70}, {12, 35, 0x07}, {15, 20, 0x0F}, {15, 21, 0x0E}, {15, 22, 0x0F},
        {15, 43, 0x0F}, {15, 44, 0x07}, {16, 21, 0x07}, {16, 22, 0x0F}, {16, 43, 0x0F},
        {17, 7, 0x0E},  {17, 11, 0x0E}, {17, 12, 0x0F}, {17, 43, 0x0F}, {17, 44, 0x07},
        {11, 7, 0x0E},  {11, 11, 0x0E}, {11, 12, 0x0F}, {11, 43, 0x0F}, {11, 44, 0x07},
        {18, 11, 0x0E}, {19, 7, 0x0E},  {19, 43, 0x0E}, {19, 44, 0x07}, {20, 7, 0x07},
    };
    for (const Colour& c : colours) {
        EXPECT_EQ(s.attr(c.row, c.col), c.attribute) << c.row << "," << c.col;
    }
    EXPECT_EQ(s.cursorRow(), 19);
    EXPECT_EQ(s.cursorCol(), 11);
}

// Every source target of the table has its row: its key, then " .. " and its label.
TEST(UtilitiesMenu, EverySourceTargetHasARowWithItsKeyAndLabel) {
    Scenario s;
    s.skipTitle().keys({keys::f10}).run();
    for (const SourceTarget& target : sourceTargets()) {
        const std::string wanted = std::string(1, target.key) + " .. " + target.label;
        int found = 0;
        for (int row = 2; row <= 21; ++row) found += s.rowText(row).find(wanted) == 11 ? 1 : 0;
        EXPECT_EQ(found, 1) << wanted;
    }
}

TEST(UtilitiesMenu, TheKeyIsEchoedBetweenTheParentheses) {
    MenuScenario s;
    s.keys({'r'}).run();  // lower case works as R: its prompt is open
    EXPECT_EQ(s.ch(19, 11), 'r');
    EXPECT_EQ(s.text(20, 8, 10), "FILE NAME:");

    MenuScenario t;  // keys that do nothing leave the menu open, echo erased
    t.keys({keys::esc, keys::f10, 'x', 'E'}).run();
    EXPECT_EQ(t.text(0, 0, 5), "hello");
}

// A left click anywhere on a choice's row inside the frame is that choice's key, echoed
// as the key is; elsewhere, and with another button, the mouse does nothing.
TEST(UtilitiesMenu, AClickOnAChoiceActsAsItsKey) {
    struct Case {
        int row, col;
        char echoed;            // 0: the menu did nothing
        const char* shownAt20;  // what row 20 then shows from column 8
    };
    const Case cases[] = {
        {5, 11, 'R', "FILE NAME:"},  {6, 30, 'S', "FILE NAME:"},
        {7, 7, 'T', "FILE NAME:"},   {13, 45, '1', "FILE NAME:"},
        {17, 20, '5', "FILE NAME:"}, {8, 11, 'D', "FILE SPEC:"},
        {11, 30, '6', "FILE NAME:"}, {12, 20, 0, nullptr},
        {19, 11, 0, nullptr},        {9, 11, 0, nullptr},  // no choice there
        {5, 6, 0, nullptr},          {5, 46, 0, nullptr},
        {5, 60, 0, nullptr},  // the frame, beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        MenuScenario s;
        s.click(c.row, c.col).run();
        EXPECT_EQ(s.ch(19, 11), c.echoed != 0 ? c.echoed : ' ');
        if (c.shownAt20 != nullptr) {
            EXPECT_EQ(s.text(20, 8, 10), c.shownAt20);
        } else {
            EXPECT_EQ(s.text(20, 8, 10), std::string(10, ' '));
            EXPECT_EQ(s.text(4, 11, 12), "E dit screen");
        }
    }
    // E returns to editing; the release that follows does nothing there.
    MenuScenario e;
    e.click(4, 20).type("!").run();
    EXPECT_EQ(e.text(0, 0, 6), "hello!");
    EXPECT_EQ(e.text(24, 0, 14), "F1-help  file[");
    // Q asks before leaving the work; the right button and the wheel choose nothing.
    MenuScenario q;
    q.mouse({MouseEvent::Action::press, 3, 18, 11, 0})
        .mouse({MouseEvent::Action::wheel, 1, 18, 11, 0});
    q.press(18, 11);
    q.run();
    EXPECT_EQ(q.text(19, 14, 19), "SAVE WORK SCREEN ? ");
    MenuScenario n;
    n.mouse({MouseEvent::Action::press, 3, 18, 11, 0}).run();
    EXPECT_EQ(n.ch(19, 11), ' ');
}

TEST(UtilitiesMenu, EditPutsBackTheScreenCursorAndStatusLine) {
    Scenario s;
    s.skipTitle().keys({keys::down}).type("hello").keys({keys::down, keys::pgUp});  // line on top
    s.keys({keys::f10, 'E'}).run();
    EXPECT_EQ(s.text(1, 0, 5), "hello");
    EXPECT_EQ(s.text(0, 0, 14), "F1-help  file[");
    EXPECT_EQ(s.rowText(24), std::string(80, ' '));
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorCol(), 5);
    // The editor goes on with the colour it had.
    Scenario t;
    t.skipTitle().keys({keys::f10, 'E'}).type("a").run();
    EXPECT_EQ(t.cell(0, 0), 0x0761);
}

TEST(UtilitiesMenu, HelpAndTheListingRedrawTheMenu) {
    for (KeyCode key : {KeyCode('?'), KeyCode('h'), keys::f1}) {
        MenuScenario s;
        s.keys({key}).run();  // waiting on the help page: the menu is gone
        EXPECT_NE(s.text(1, 5, 15), "      Utilities") << key;
        EXPECT_NE(s.text(4, 11, 12), "E dit screen") << key;

        MenuScenario t;
        t.keys({key, keys::f1}).run();
        EXPECT_EQ(t.text(1, 5, 15), "      Utilities") << key;
    }
}

// The name prompt leaves its row in yellow blanks; a redraw makes them grey again.
TEST(UtilitiesMenu, WhichChoicesRedrawTheMenu) {
    struct Case {
        KeyCode key;
        bool redrawn;
    } cases[] = {{'S', false}, {'T', false}, {'1', false}, {'2', true},
                 {'3', true},  {'4', false}, {'5', false}, {'D', true}};
    // The listing is of a directory of one page, whatever the tests run in.
    TempDir dir;
    dir.enter();
    for (const Case& c : cases) {
        MenuScenario s;
        s.keys({c.key, keys::esc});
        if (c.key == 'D') s.keys({' '});  // the listing's closing key
        s.run();
        EXPECT_EQ(s.attr(20, 8), c.redrawn ? 0x07 : 0x0E) << char(c.key);
        EXPECT_EQ(s.text(4, 11, 12), "E dit screen") << char(c.key);
    }
}

TEST(UtilitiesMenu, AfterBasicTheWindowIsGoneAndTheColourIsBack) {
    TempDir dir;
    dir.enter();
    MenuScenario s;
    s.keys({'3'}).type("gen").keys({keys::enter, keys::enter, keys::enter, 'E'}).type("a");
    s.run();
    EXPECT_TRUE(dir.exists("gen"));
    EXPECT_EQ(s.cell(0, 5), 0x0761);  // typed in the colour the editor had

    MenuScenario t;
    t.keys({'3'}).type("gen").keys({keys::enter, keys::enter, keys::enter}).run();
    for (int row = 13; row <= 20; ++row) {
        EXPECT_EQ(t.text(row, 48, 28), std::string(28, ' ')) << row;
        EXPECT_EQ(t.attr(row, 60), 0x07) << row;
    }
    EXPECT_EQ(t.text(15, 11, 10), "3 .. Basic");
}

TEST(UtilitiesMenu, SourceChoicesOfferTheirExtensions) {
    TempDir dir;
    dir.enter();
    dir.write("MENU.scr", filledScreen(0x0720));
    struct Case {
        KeyCode key;
        const char* offered;
    } cases[] = {{'1', "MENU.C"},   {'2', "MENU.PRG"}, {'3', "MENU.BAS"},
                 {'4', "MENU.PAS"}, {'T', "MENU.TXT"}, {'S', "MENU.scr"}};
    for (const Case& c : cases) {
        Scenario s;
        s.keys({keys::f10, c.key}).run({"MENU.scr"});
        EXPECT_EQ(s.text(20, 18, 9),
                  std::string(c.offered) + std::string(9 - std::strlen(c.offered), ' '));
    }
    // After a source name, a save offers the screen image name again.
    Scenario s;
    s.keys({keys::f10, '3', keys::esc, 'S'}).run({"MENU.scr"});
    EXPECT_EQ(s.text(20, 18, 9), "MENU.scr ");
}

TEST(UtilitiesMenu, ReadReplacesTheScreenOrStays) {
    TempDir dir;
    dir.enter();
    dir.write("pic.scr", filledScreen(0x1F41));
    Scenario s;
    s.skipTitle().type("hello").keys({keys::down, keys::f10, 'R'}).type("pic").keys({keys::enter});
    s.run();
    EXPECT_EQ(s.cell(0, 0), 0x1F41);
    EXPECT_EQ(s.cell(23, 79), 0x1F41);
    EXPECT_EQ(s.text(24, 0, 23), "F1-help  file[pic.scr  ");  // the status line is back
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorCol(), 5);

    Scenario t;
    t.skipTitle().keys({keys::f10, 'R'}).type("nothere").keys({keys::enter});
    t.run();  // during the message, over the menu
    EXPECT_EQ(t.text(24, 0, 33), "CAN'T OPEN OR FIND  \"nothere.scr\"");
    EXPECT_EQ(t.text(1, 5, 15), "      Utilities");
    Scenario u;
    u.skipTitle().keys({keys::f10, 'R'}).type("nothere").keys({keys::enter, ' '});
    u.run();  // the message is over and the menu still waits
    EXPECT_EQ(u.rowText(24), std::string(80, ' '));
    EXPECT_EQ(u.cursorRow(), 19);
}

TEST(UtilitiesMenu, QuitOnABlankScreenEndsAtOnce) {
    Scenario s;
    EXPECT_EQ(s.skipTitle().keys({keys::f10, 'q'}).run(), 0);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(s.rowText(row), std::string(80, ' '));
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cursorCol(), 0);
}

TEST(UtilitiesMenu, QuitAsksBeforeLeavingWork) {
    TempDir dir;
    dir.enter();
    MenuScenario s;
    s.keys({'Q'}).run();
    EXPECT_EQ(s.text(19, 14, 19), "SAVE WORK SCREEN ? ");
    EXPECT_EQ(s.cursorCol(), 33);

    MenuScenario no;  // Enter alone is no
    EXPECT_EQ(no.keys({'Q', keys::enter}).run(), 0);
    EXPECT_TRUE(dir.names().empty());

    MenuScenario cancelled;  // yes, then no name
    EXPECT_EQ(cancelled.keys({'Q', 'Y', keys::enter, keys::enter}).run(), 0);
    EXPECT_TRUE(dir.names().empty());

    MenuScenario yes;
    yes.keys({'Q'}).type("yes").keys({keys::enter}).type("work").keys({keys::enter});
    EXPECT_EQ(yes.run(), 0);
    Bytes saved = dir.read("work.scr");
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[0], 'h');
}

// Esc at the question cancels the quit, whatever was typed before it: back to editing
// with the work, the cursor and the status line as they were, nothing written.
TEST(UtilitiesMenu, EscAtTheQuitQuestionGoesBackToEditing) {
    TempDir dir;
    dir.enter();
    for (const char* typed : {"", "y", "no"}) {
        SCOPED_TRACE(typed);
        MenuScenario s;
        s.keys({'Q'}).type(typed).keys({keys::esc}).type("!");
        EXPECT_EQ(s.run(), ScriptHost::stoppedCode);
        EXPECT_EQ(s.rowText(0), padded("hello!"));
        for (int row = 1; row < 24; ++row) EXPECT_EQ(s.rowText(row), padded("")) << row;
        EXPECT_EQ(s.text(24, 0, 14), "F1-help  file[");
        EXPECT_EQ(s.cursorRow(), 0);
        EXPECT_EQ(s.cursorCol(), 6);
        EXPECT_TRUE(dir.names().empty());
    }
}

TEST(UtilitiesMenu, QuitStaysWhenTheSaveFails) {
    TempDir dir;
    dir.enter();
    MenuScenario s;
    s.keys({'Q', 'y', keys::enter}).type("missing/work").keys({keys::enter, ' '});
    EXPECT_EQ(s.run(), ScriptHost::stoppedCode);  // still in the menu
    EXPECT_EQ(s.text(1, 5, 15), "      Utilities");
    EXPECT_EQ(s.text(19, 14, 19), std::string(19, ' '));

    MenuScenario refused;  // a name too long for ".scr"
    refused.keys({'Q', 'y', keys::enter}).type(std::string(62, 'n')).keys({keys::enter, ' '});
    EXPECT_EQ(refused.run(), ScriptHost::stoppedCode);
    EXPECT_EQ(refused.text(1, 5, 15), "      Utilities");

    MenuScenario t;  // and the user can still quit without saving
    t.keys({'Q', 'y', keys::enter}).type("missing/work").keys({keys::enter, ' ', 'Q', keys::enter});
    EXPECT_EQ(t.run(), 0);
}
