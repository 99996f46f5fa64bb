// The mouse in the editor: a left click on an editable cell puts the cursor there, and
// nothing else the mouse does there, nor anything it does in a prompt, the panel or the
// help, changes what the keys do.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

using Action = MouseEvent::Action;

std::string screenAndCursor() {
    std::string all;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            all += static_cast<char>(Scenario::ch(row, col));
            all += static_cast<char>(Scenario::attr(row, col));
        }
    }
    return all + "@" + std::to_string(Scenario::cursorRow()) + "," +
           std::to_string(Scenario::cursorCol());
}

struct ClickCase {
    const char* name;
    std::vector<KeyCode> placing;  // keys before the mouse: the status line's place
    std::vector<MouseEvent> mouse;
    int row, col;  // where the cursor is then
};

TEST(EditorMouse, ALeftClickOnAnEditableCellPutsTheCursorThere) {
    auto left = [](Action action, int row, int col) { return MouseEvent{action, 1, row, col, 0}; };
    const ClickCase cases[] = {
        {"a cell", {}, {left(Action::press, 5, 30), left(Action::release, 5, 30)}, 5, 30},
        {"the last editable cell", {}, {left(Action::press, 23, 79)}, 23, 79},
        {"with Ctrl held", {}, {{Action::press, 1, 7, 2, mouseCtrl}}, 7, 2},
        {"the status line", {}, {left(Action::press, 24, 40)}, 1, 1},
        {"below the screen", {}, {left(Action::press, 25, 3)}, 1, 1},
        {"right of the screen", {}, {left(Action::press, 3, 80)}, 1, 1},
        {"a release alone", {}, {left(Action::release, 5, 5)}, 1, 1},
        {"the right button", {}, {{Action::press, 3, 5, 5, 0}}, 1, 1},
        {"the middle button", {}, {{Action::press, 2, 5, 5, 0}}, 1, 1},
        {"the wheel", {}, {{Action::wheel, 1, 5, 5, 0}, {Action::wheel, 2, 5, 5, 0}}, 1, 1},
        {"a move with no button", {}, {{Action::drag, 0, 5, 5, 0}}, 1, 1},
        {"the status line on top", {keys::pgUp}, {left(Action::press, 0, 40)}, 1, 1},
        {"row 24 under a status line on top", {keys::pgUp}, {left(Action::press, 24, 9)}, 24, 9},
        {"row 24 with no status line", {keys::pgDn}, {left(Action::press, 24, 0)}, 24, 0},
        {"row 0 with no status line", {keys::pgDn}, {left(Action::press, 0, 79)}, 0, 79},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.skipTitle().keys({keys::down, keys::right});  // from row 1, column 1
        for (KeyCode key : c.placing) s.host.key(key);
        for (const MouseEvent& event : c.mouse) s.mouse(event);
        s.run();
        EXPECT_EQ(s.cursorRow(), c.row);
        EXPECT_EQ(s.cursorCol(), c.col);
        const int statusRow = c.placing.empty() ? 24 : c.placing[0] == keys::pgUp ? 0 : -1;
        if (statusRow >= 0) {
            char rc[12];
            std::snprintf(rc, sizeof rc, "rc[%2d,%2d]", c.row, c.col);
            EXPECT_EQ(s.text(statusRow, 41, 9), rc);
            EXPECT_EQ(s.text(statusRow, 0, 14), "F1-help  file[");
        }
    }
}

TEST(EditorMouse, TypingGoesOnWhereTheClickPutTheCursorAndTheClickIsNoUndoStep) {
    Scenario s;
    s.skipTitle().type("ab").click(6, 10).type("x").click(2, 3).keys({keys::altBackspace}).run();
    EXPECT_EQ(s.text(0, 0, 3), "ab ");
    EXPECT_EQ(s.ch(6, 10), ' ');  // the x undone, and the cursor back where it was typed
    EXPECT_EQ(s.cursorRow(), 6);
    EXPECT_EQ(s.cursorCol(), 10);
    Scenario t;
    t.skipTitle().type("ab").click(6, 10).keys({keys::altBackspace}).run();
    EXPECT_EQ(t.text(0, 0, 3), "a  ");  // the click made no step: the b is undone
    EXPECT_TRUE(t.host.beeps.empty());
}

// Presses, drags and releases of every button, the wheel too, where a press would hit a
// menu choice and the editable rows alike.
void mouseNoise(Scenario& s) {
    s.press(4, 11).dragTo(6, 20).release(6, 20).click(18, 11).click(24, 1);
    s.mouse({Action::wheel, 1, 9, 9, 0}).mouse({Action::press, 3, 2, 2, 0});
}

struct IgnoreCase {
    const char* name;
    std::function<void(Scenario&, bool withMouse)> script;
};

// Each script runs twice, with the mouse busy at every step and without it: the screen,
// the cursor and the beeps are the same.
TEST(EditorMouse, PromptsThePanelAndTheHelpIgnoreTheMouse) {
    auto mouse = [](Scenario& s, bool withMouse) {
        if (withMouse) mouseNoise(s);
    };
    const IgnoreCase cases[] = {
        {"the settings panel",
         [&](Scenario& s, bool m) {
             s.type("ab").keys({keys::f3});
             mouse(s, m);
             s.keys({keys::f2});
             mouse(s, m);
             s.type("1");
             mouse(s, m);
             s.type("e\r");
             mouse(s, m);
             s.keys({keys::f4});
             mouse(s, m);
             s.type("#").keys({keys::esc}).type("c");
         }},
        {"the clear-screen question",
         [&](Scenario& s, bool m) {
             s.type("ab").keys({keys::f9});
             mouse(s, m);
             s.keys({keys::del}).type("c");
         }},
        {"the block's clear question",
         [&](Scenario& s, bool m) {
             s.type("abc").keys({keys::home, keys::f5, keys::right, keys::f9});
             mouse(s, m);
             s.keys({keys::del});
         }},
        {"both help pages",
         [&](Scenario& s, bool m) {
             s.keys({keys::f1});
             mouse(s, m);
             s.keys({keys::pgDn});
             mouse(s, m);
         }},
        {"the menu's name prompt and its message",
         [&](Scenario& s, bool m) {
             s.type("ab").keys({keys::f10, 'R'});
             mouse(s, m);
             s.type("nothere");
             mouse(s, m);
             s.keys({keys::enter});
             mouse(s, m);
         }},
        {"the question before quitting",
         [&](Scenario& s, bool m) {
             s.type("ab").keys({keys::f10, 'Q'});
             mouse(s, m);
         }},
        {"the title screen's wait",
         [&](Scenario& s, bool m) {
             mouse(s, m);
             s.pause(500);
             mouse(s, m);
         }},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen[2];
        std::size_t beeps[2];
        for (bool withMouse : {false, true}) {
            Scenario s;
            if (std::string(c.name) != "the title screen's wait") s.skipTitle();
            c.script(s, withMouse);
            s.run();
            seen[withMouse] = screenAndCursor();
            beeps[withMouse] = s.host.beeps.size();
        }
        EXPECT_TRUE(seen[true] == seen[false]);  // the screens are too long to print
        EXPECT_EQ(beeps[true], beeps[false]);
    }
}

}  // namespace
