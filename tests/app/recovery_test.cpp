// A hang-up while editing: the work screen as the user sees it is saved beside the file
// under a fresh name, and the program says where it went.
#include "app/recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "robust_fixture.h"

namespace {

constexpr std::uint8_t normal = 0x07;

Bytes blankScreen() {
    return filledScreen(0x0720);
}

Bytes helloScreen() {
    Bytes screen = blankScreen();
    putBytes(screen, 0, 0, "HELLO", normal);
    return screen;
}

std::string savedIn(const std::string& name) {
    return "kelvastrum: stopped; the work screen is saved in \"" + name + "\"\n";
}

class Recovery : public ScratchTest {};

TEST_F(Recovery, TheRowUnderTheStatusLineComesFromTheCopy) {
    Scenario s;
    // Hidden status line: type on row 24, show the line over it again, type on row 0.
    s.skipTitle().keys({keys::pgDn, keys::end}).type("UNDER");
    s.keys({keys::pgDn, keys::home}).type("HELLO");
    s.host.hangUp();
    EXPECT_EQ(s.run(), 129);

    Bytes expected = helloScreen();
    putBytes(expected, 24, 0, "UNDER", normal);
    EXPECT_EQ(dir.read("kelvastrum.save"), expected);
    EXPECT_EQ(rescueReport(), savedIn("kelvastrum.save"));
}

TEST_F(Recovery, WithTheStatusLineHiddenTheWholeDisplayIsTheWork) {
    Scenario s;
    s.skipTitle().keys({keys::pgDn, keys::end}).type("LAST");
    s.host.hangUp(143);
    EXPECT_EQ(s.run(), 143);

    Bytes expected = blankScreen();
    putBytes(expected, 24, 0, "LAST", normal);
    EXPECT_EQ(dir.read("kelvastrum.save"), expected);
}

TEST_F(Recovery, ExistingFilesAreNeverOverwritten) {
    const Bytes old = {'o', 'l', 'd'};
    dir.write("kelvastrum.save", old);
    dir.write("kelvastrum.save.1", old);
    Scenario s;
    s.skipTitle().keys({keys::esc}).type("HELLO");  // Esc keeps the copies offered
    s.host.hangUp();
    s.run();

    EXPECT_EQ(dir.read("kelvastrum.save"), old);
    EXPECT_EQ(dir.read("kelvastrum.save.1"), old);
    EXPECT_EQ(dir.read("kelvastrum.save.2"), helloScreen());
    EXPECT_EQ(rescueReport(), savedIn("kelvastrum.save.2"));
}

TEST_F(Recovery, TheSaveIsNamedAfterTheFileAndKeepsTheInputFieldColour) {
    Bytes form = patternScreen();
    form.push_back(0x1A);  // input-field colour
    dir.write("form.scr", form);
    Scenario s;
    s.type("X");  // over the first cell; no title pause with a file named
    s.host.hangUp();
    s.run({"form"});

    Bytes expected = form;
    expected[0] = 'X';
    expected[1] = normal;
    EXPECT_EQ(dir.read("form.scr.save"), expected);
    EXPECT_EQ(dir.read("form.scr"), form);
}

TEST_F(Recovery, ABlankWorkScreenIsNotSaved) {
    Scenario s;
    s.skipTitle().keys({keys::right, keys::down});
    s.host.hangUp();
    EXPECT_EQ(s.run(), 129);
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(rescueReport(), "kelvastrum: stopped; the work screen was blank, nothing to save\n");
}

TEST_F(Recovery, AStopDuringTheTitleSavesNothing) {
    Scenario s;
    s.pause(500);
    s.host.hangUp();
    EXPECT_EQ(s.run(), 129);
    EXPECT_TRUE(dir.names().empty());
    EXPECT_NE(rescueReport().find("nothing to save"), std::string::npos);
}

// Kept away from its screen image, a copy is named after the image's whole path, so that
// it tells whose work it is.
TEST_F(Recovery, AMissingDirectoryFallsBackToTheCurrentOne) {
    Scenario s;
    s.pause(2100).type("HELLO");  // past the load's failure message
    s.host.hangUp();
    s.run({"nodir/form.scr"});
    std::string flat = std::filesystem::canonical(dir.path()).string() + "/nodir/form.scr.save";
    std::replace(flat.begin(), flat.end(), '/', '%');
    EXPECT_EQ(dir.read(flat), helloScreen());
    EXPECT_EQ(rescueReport(), savedIn(flat));
}

TEST_F(Recovery, AHostileNameReachesTheReportOnlyAsText) {
    const std::string name = "a\x1b]0;pwned\x07\x9b.scr";
    Scenario s;
    s.pause(2100).type("HELLO");
    s.host.hangUp();
    s.run({name});
    EXPECT_EQ(dir.read(name + ".save"), helloScreen());
    EXPECT_EQ(rescueReport(), savedIn("a\\x1b]0;pwned\\x07\\x9b.scr.save"));
}

// Overlays cover the whole display: the work is what stood before they opened.
TEST_F(Recovery, OverlaysAreNotSaved) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"help", {keys::f1}},
        {"settings", {keys::f3}},
        {"menu", {keys::f10}},
        {"menu's name prompt", {keys::f10, 'S'}},
        {"menu's help", {keys::f10, 'H'}},
        {"directory listing", {keys::f10, 'D', keys::enter}},
        {"clear-screen question", {keys::f9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.skipTitle().type("HELLO");
        for (KeyCode k : c.keys) s.keys({k});
        s.host.hangUp();
        EXPECT_EQ(s.run(), 129);
        EXPECT_EQ(dir.read("kelvastrum.save"), helloScreen());
        std::filesystem::remove(dir.file("kelvastrum.save"));
    }
}

// Marked cells are shown with their attribute nibbles swapped; the save holds the true
// ones. A floating block is saved where it floats.
TEST_F(Recovery, BlocksAreSavedWithTheirTrueColours) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        std::vector<const char*> rows;  // rows 0.. as saved, all in attribute 0x07
    };
    const Case cases[] = {
        {"marking", {keys::f5, keys::right, keys::right}, {"HELLO"}},
        {"marking, clear question", {keys::f5, keys::right, keys::f9}, {"HELLO"}},
        {"copy floating", {keys::f5, keys::right, keys::f7, keys::down}, {"HELLO", "HE"}},
        {"move floating", {keys::f5, keys::right, keys::f8, keys::down}, {"  LLO", "HE"}},
        {"copy dropped",
         {keys::f5, keys::right, keys::f7, keys::down, keys::enter},
         {"HELLO", "HE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.skipTitle().type("HELLO").keys({keys::home});
        for (KeyCode k : c.keys) s.keys({k});
        s.host.hangUp();
        s.run();
        Bytes expected = blankScreen();
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            putBytes(expected, static_cast<int>(row), 0, c.rows[row], normal);
        }
        EXPECT_EQ(dir.read("kelvastrum.save"), expected);
        std::filesystem::remove(dir.file("kelvastrum.save"));
    }
}

TEST_F(Recovery, AColouredBlockKeepsItsColoursWhileFloating) {
    Bytes screen = blankScreen();
    putBytes(screen, 0, 0, "AB", 0x1E);  // yellow on blue
    putBytes(screen, 0, 2, "CD", 0xE1);  // its swapped look, a true colour too
    dir.write("c.scr", screen);
    Scenario s;
    s.keys({keys::f5, keys::right, keys::right, keys::right, keys::f7, keys::down});
    s.host.hangUp();
    s.run({"c.scr"});
    Bytes expected = screen;
    putBytes(expected, 1, 0, "AB", 0x1E);
    putBytes(expected, 1, 2, "CD", 0xE1);
    EXPECT_EQ(dir.read("c.scr.save"), expected);
}

}  // namespace
