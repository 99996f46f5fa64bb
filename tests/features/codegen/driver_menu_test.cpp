// Choice 3 of the utilities menu from end to end: the name, the line numbers, the file.
#include <gtest/gtest.h>

#include "scan_test_screen.h"
#include "scenario.h"
#include "temp_dir.h"

TEST(DriverThroughTheMenu, Choice3WritesTheBasicFileAndTheMenuComesBack) {
    TempDir dir;
    Scenario s;
    s.skipTitle().type("Hi").keys({keys::f10, '3'}).type(dir.file("MENU.BAS") + "\r");
    s.type("100\r200\r");
    s.run();
    // The menu was redrawn after the generation and waits for the next choice.
    EXPECT_EQ(s.text(15, 11, 10), "3 .. Basic");
    EXPECT_EQ(s.text(13, 35, 1), " ");
    const Bytes bytes = dir.read("MENU.BAS");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              crlf({"200 REM   Kelvastrum (print subroutine)", "210 COLOR 7,0",
                    "220 LOCATE  1, 1 : PRINT \"Hi\";", "230 RETURN"}));
}
