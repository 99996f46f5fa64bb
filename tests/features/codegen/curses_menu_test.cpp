// Choice 5 of the utilities menu from end to end: the name it offers, the program on
// disk, and the menu left as it was.
#include <gtest/gtest.h>

#include "scenario.h"
#include "temp_dir.h"
#include "text_has.h"

namespace {

TEST(CursesThroughTheMenu, ChoiceFiveOffersDotCAndWritesTheProgram) {
    TempDir dir;
    dir.enter();
    Scenario s;
    // Saving first gives the file name its base; choice 5 offers it with ".c".
    s.skipTitle().type("Hi").keys({keys::f10, 'S'}).type("FORM\r");
    s.keys({'5'});
    s.run();
    EXPECT_EQ(s.text(20, 8, 17), "FILE NAME:FORM.c ") << s.rowText(20);

    Scenario t;
    t.skipTitle().type("Hi").keys({keys::f10, 'S'}).type("FORM\r").keys({'5', keys::enter});
    t.run();
    EXPECT_EQ(t.text(17, 11, 17), "5 .. C for curses") << "the menu stays";
    EXPECT_EQ(t.cursorRow(), 19);
    const Bytes bytes = dir.read("FORM.c");
    const std::string program(bytes.begin(), bytes.end());
    EXPECT_EQ(program.rfind("/* FORM.c\r\n", 0), 0u) << program;
    EXPECT_TRUE(has(program, "\r\n#include <curses.h>\r\n")) << program;
    EXPECT_TRUE(has(program, "\r\n\tformPut(0, 0, 0x07, \"Hi\");\r\n")) << program;
    EXPECT_TRUE(has(program, "\r\n\tformPrint();\r\n\tgetch();")) << program;
}

}  // namespace
