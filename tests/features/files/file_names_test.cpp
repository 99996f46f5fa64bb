// The extension rules and the three prompts of the file commands.
#include "features/files/file_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/editor_state.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

void setName(const std::string& name) {
    std::strcpy(editorState.fileName, name.c_str());
}

std::string screenImageName(const std::string& name, bool replace) {
    setName(name);
    completeScreenImageName(replace);
    return editorState.fileName;
}

std::string withExtension(const std::string& name, const char* extension) {
    setName(name);
    setDefaultExtension(extension);
    return editorState.fileName;
}

}  // namespace

TEST(FileNames, ScreenImageNames) {
    struct Case {
        const char* name;
        bool replace;
        const char* expected;
    } cases[] = {
        {"MENU", true, "MENU.scr"},
        {"MENU.bas", true, "MENU.scr"},
        {"MENU.TXT", true, "MENU.TXT"},
        {"MENU.DAT", true, "MENU.DAT"},
        {"MENU.c", true, "MENU.scr"},
        {"MENU.Prg", true, "MENU.scr"},
        {"MENU.PAS", true, "MENU.scr"},
        {"MENU.BASX", true, "MENU.BASX"},
        {"MENU.BAS", false, "MENU.BAS"},
        {"MENU", false, "MENU.scr"},
        {"NAME.", true, "NAME."},
        {"", true, ""},
        // The extension follows the last dot of the last part: a dot in a directory
        // does not count.
        {"../x/MENU", true, "../x/MENU.scr"},
        {"a.c/MENU", true, "a.c/MENU.scr"},
        {"x/MENU.c", true, "x/MENU.scr"},
        {"MENU.OLD.bas", true, "MENU.OLD.scr"},
        {"MENU.TXT.c", true, "MENU.TXT.scr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenImageName(c.name, c.replace), c.expected) << c.name;
    }
}

TEST(FileNames, ScreenImageNameThatWouldNotFitIsLeftAlone) {
    std::string sixty(60, 'n');
    setName(sixty);
    EXPECT_TRUE(completeScreenImageName(false));
    EXPECT_EQ(editorState.fileName, sixty + ".scr");  // exactly 64
    setName(sixty + "n");
    EXPECT_FALSE(completeScreenImageName(false));
    EXPECT_EQ(editorState.fileName, sixty + "n");
    setName(sixty + "nn.C");
    EXPECT_FALSE(completeScreenImageName(true));
    EXPECT_EQ(editorState.fileName, sixty + "nn.C");
}

TEST(FileNames, DefaultExtensions) {
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"SCREEN.scr", "TXT", "SCREEN.TXT"},
        {"SCREEN", "TXT", "SCREEN.TXT"},
        {"MENU.scr", "BAS", "MENU.BAS"},
        {"MENU", "C", "MENU.C"},
        {"MENU.TXT", "PRG", "MENU.PRG"},
        {"", "TXT", ""},
        // Nothing is written at position 20 or beyond.
        {"ABCDEFGHIJKLMNOPQ.scr", "TXT", "ABCDEFGHIJKLMNOPQ.TX"},
        {"/tmp/SCREENS/MAINMENU.scr", "TXT", "/tmp/SCREENS/MAINMENU."},
        {"A:/SCREENS/MAINMENU.scr", "TXT", "A:/SCREENS/MAINMENU."},
        {"../MENU.scr", "TXT", "../MENU.TXT"},
        {"MENU.OLD.scr", "TXT", "MENU.OLD.TXT"},
        {"my.dir/MENU", "TXT", "my.dir/MENU.TXT"},
        {"NAME.", "PAS", "NAME.PAS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withExtension(c.name, c.extension), c.expected) << c.name;
    }
    std::string longest(63, 'x');  // the longest name a prompt can give
    EXPECT_EQ(withExtension(longest, "TXT"), longest + ".");
}

TEST(FileNames, ExtensionsCompareWithoutCase) {
    EXPECT_EQ(extensionEquals("bas", "BAS"), 1);
    EXPECT_EQ(extensionEquals("Bas", "BAS"), 1);
    EXPECT_EQ(extensionEquals("BAS", "BAS"), 1);
    EXPECT_EQ(extensionEquals("BA", "BAS"), 0);
    EXPECT_EQ(extensionEquals("BASX", "BAS"), 0);
    EXPECT_EQ(extensionEquals("", "C"), 0);
}

class Prompts : public ::testing::Test {
  protected:
    // Starts with a screen image named menu.scr (missing, so the screen is blank) and
    // opens the menu.
    Scenario& start() {
        dir.enter();
        s.keys({' ', 'x', keys::f10});  // a key ends the load's message; x makes it non-blank
        return s;
    }
    int run() { return s.run({"menu"}); }
    std::string fieldText() { return s.text(20, 18, 28); }
    TempDir dir;
    Scenario s;
};

TEST_F(Prompts, SaveOffersTheScreenImageName) {
    start().keys({'S'});
    run();
    EXPECT_EQ(s.text(20, 8, 10), "FILE NAME:");
    EXPECT_EQ(fieldText(), "menu.scr" + std::string(20, ' '));
    EXPECT_EQ(s.attr(20, 8), 0x0E);
    EXPECT_EQ(s.attr(20, 45), 0x0E);
    EXPECT_EQ(s.cursorRow(), 20);
    EXPECT_EQ(s.cursorCol(), 18);
}

TEST_F(Prompts, BackspaceBeepsFirstThenATypedKeyReplacesTheName) {
    start().keys({'S', keys::backspace, keys::f2});  // F2 has no ASCII byte: ignored
    run();
    EXPECT_EQ(fieldText(), "menu.scr" + std::string(20, ' '));
    ASSERT_EQ(s.host.beeps.size(), 2u);  // the load's message, then Backspace
    EXPECT_EQ(s.host.beeps[1].units, 50);

    Scenario t;
    t.keys({' ', 'x', keys::f10, 'S', 'N'});
    t.run({"menu"});
    EXPECT_EQ(t.text(20, 18, 28), "N" + std::string(27, ' '));
    EXPECT_EQ(t.cursorCol(), 19);
}

TEST_F(Prompts, TypedNamesGetScrButKeepTheirOwnExtension) {
    start().keys({'S'}).type("NOTES").keys({keys::enter});
    s.keys({'S'}).type("MENU.BAS").keys({keys::enter});
    run();
    EXPECT_TRUE(dir.exists("NOTES.scr"));
    EXPECT_TRUE(dir.exists("MENU.BAS"));
    EXPECT_EQ(dir.read("MENU.BAS").size(), 4000u);
    // The prompt clears its label and field when it ends.
    EXPECT_EQ(s.text(20, 8, 38), std::string(38, ' '));
}

TEST_F(Prompts, EscOrAnEmptyTextCancels) {
    start().keys({'S', keys::esc});
    s.keys({'S'}).type("AB").keys({keys::backspace, keys::backspace, keys::enter});
    s.keys({'S'}).type("CD").keys({keys::esc});
    run();
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(s.text(20, 8, 38), std::string(38, ' '));
}

TEST_F(Prompts, ReadStartsEmptyAndEnterCancels) {
    start().keys({'R', keys::enter, 'E'});
    run();
    // Back in the editor: the menu stayed after the cancelled read, and the file name
    // was emptied.
    EXPECT_EQ(s.text(24, 14, 15), std::string(15, ' '));
    EXPECT_EQ(s.ch(0, 0), 'x');
}

TEST_F(Prompts, ANameThatWouldNotFitIsRefused) {
    std::string name(61, 'n');
    start().keys({'S'}).type(name).keys({keys::enter});
    run();
    std::string shown = s.text(24, 0, 16);
    EXPECT_EQ(shown, "NAME TOO LONG  \"");
    EXPECT_TRUE(dir.names().empty());
    // The long entry ran over the frame's right side; it is put back.
    EXPECT_EQ(s.cell(20, 46), 0x4E20);
    EXPECT_EQ(s.cell(20, 47), 0x4E20);
    EXPECT_EQ(s.cell(20, 79), 0x0720);
}

// The name in use before a refused command is the one the next command offers, with
// the command's own rule (Save: ".scr").
TEST_F(Prompts, ARefusedNameLeavesTheNameAsItWas) {
    dir.enter();
    const std::string name(61, 'n');
    for (KeyCode command : {KeyCode('S'), KeyCode('R')}) {
        Scenario t;
        t.keys({' ', 'x', keys::f10, command}).type(name).keys({keys::enter});
        t.keys({' ', 'S'});  // the space ends the message
        t.run({"menu.dat"});
        EXPECT_EQ(t.text(20, 18, 28), "menu.dat" + std::string(20, ' ')) << char(command);
    }
    // Quitting: the refused save keeps the menu open.
    Scenario q;
    q.keys({' ', 'x', keys::f10, 'Q'}).type("y").keys({keys::enter}).type(name);
    q.keys({keys::enter, ' ', 'S'});
    q.run({"menu.dat"});
    EXPECT_EQ(q.text(20, 18, 28), "menu.dat" + std::string(20, ' '));
}

TEST_F(Prompts, DirectorySpecification) {
    start().keys({'D'}).type("abc");
    run();
    EXPECT_EQ(s.text(20, 8, 13), "FILE SPEC:abc");
    EXPECT_EQ(s.attr(20, 18), 0x0E);
}

TEST_F(Prompts, TheQuestionBeforeQuitting) {
    start().keys({'Q'}).type("yup");
    run();
    EXPECT_EQ(s.text(19, 14, 22), "SAVE WORK SCREEN ? yup");
    EXPECT_EQ(s.attr(19, 14), 0x0E);

    // y ended by Enter is a yes: the name prompt follows and the program ends after it.
    Scenario t;
    t.keys({' ', 'x', keys::f10, 'Q', 'y', keys::enter, keys::enter});
    EXPECT_EQ(t.run({"menu"}), 0);
    EXPECT_TRUE(dir.exists("menu.scr"));
}
