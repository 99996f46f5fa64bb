// Choices 1, 2 and 4 of the utilities menu from end to end: the name, the dialect
// question for dBASE, and the generated files on disk.
#include <gtest/gtest.h>

#include "scenario.h"
#include "temp_dir.h"
#include "text_has.h"

namespace {

std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(TargetsThroughTheMenu, ChoicesOneTwoAndFourWriteTheirPrograms) {
    TempDir dir;
    dir.enter();
    Scenario s;
    s.skipTitle().type("Hi").keys({keys::f10, '1'}).type("MENU.C\r");
    s.keys({'4'}).type("MENU.PAS\r");
    s.keys({'2'}).type("MENU.PRG\r").keys({'4'});
    s.run();
    EXPECT_EQ(s.text(15, 11, 10), "3 .. Basic") << "the menu is back";

    const std::string c = text(dir.read("MENU.C"));
    EXPECT_EQ(c.rfind("/* MENU.C\r\n", 0), 0u) << c;
    EXPECT_TRUE(has(c, "\tscr_rowcol(0, 0);\r\n\tscr_aputs(\"Hi\", 0x07);\r\n")) << c;
    EXPECT_TRUE(has(c, "\r\nmain()\r\n")) << c;

    const std::string pascal = text(dir.read("MENU.PAS"));
    EXPECT_TRUE(has(pascal, "\r\nprogram Menu;\r\n")) << pascal;
    EXPECT_TRUE(has(pascal, "\r\n  GotoXY(1, 1); Write('Hi');\r\n")) << pascal;

    // No input-field colour: the input program stays empty, the output one is III+.
    EXPECT_TRUE(dir.read("MENi.PRG").empty());
    const std::string output = text(dir.read("MENo.PRG"));
    EXPECT_TRUE(has(output, "\r\nSET SCOREBOARD OFF\r\n")) << output;
    EXPECT_TRUE(has(output, "\r\n@ 0,0 SAY \"Hi\"\r\n")) << output;
}

}  // namespace
