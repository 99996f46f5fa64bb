// The BASIC choice of the source generation driver: the line-number window, its rules,
// and the file it leaves.
#include "driver_fixture.h"

namespace {

TestScreen form() {
    TestScreen screen;
    screen.text(0, 30, "CUSTOMER ENTRY", 0x0F);
    screen.text(2, 2, "Name:", 0x07).text(2, 8, "Client      ", 0x1F);
    screen.text(3, 2, "City:", 0x07).text(3, 8, "City      ", 0x1F);
    return screen;
}

const std::string formFile =
    crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1",
          "8020 LOCATE  3, 9 : PRINT USING \"\\          \\\";Client$",
          "8030 LOCATE  4, 9 : PRINT USING \"\\        \\\";City$",
          "8040 LOCATE  3, 9 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Client$=IN.$",
          "8050 LOCATE  4, 9 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN City$=IN.$", "8060 RETURN",
          "9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 15,0",
          "9020 LOCATE  1,31 : PRINT \"CUSTOMER ENTRY\";", "9030 COLOR 7,0",
          "9040 LOCATE  3, 3 : PRINT \"Name:\";", "9050 LOCATE  4, 3 : PRINT \"City:\";",
          "9060 RETURN"});

// The first number of each subroutine in a BASIC file: the lines after "REM".
std::vector<std::string> headings(const std::string& file) {
    std::vector<std::string> found;
    for (std::size_t at = file.find(" REM "); at != std::string::npos;
         at = file.find(" REM ", at + 1)) {
        const std::size_t start = file.rfind('\n', at);
        found.push_back(file.substr(start == std::string::npos ? 0 : start + 1,
                                    at - (start == std::string::npos ? 0 : start + 1)));
    }
    return found;
}

}  // namespace

TEST_F(DriverTest, TheLineNumberWindowShowsTheDefaults) {
    EXPECT_FALSE(generate('3', dir.file("FORM.BAS")));  // waits at the first question
    EXPECT_EQ(shown(13, 35, 41), "\xDA" + std::string(39, '\xC4') + "\xBF");
    EXPECT_EQ(attrAt(13, 35), 0x0A);
    EXPECT_EQ(shown(20, 35, 41), "\xC0" + std::string(39, '\xC4') + "\xD9");
    EXPECT_EQ(shown(15, 37, 12), "BASIC Line #");
    EXPECT_EQ(shown(16, 37, 29), "  Input Subroutine Start 8000");
    EXPECT_EQ(shown(17, 37, 29), "  Print Subroutine Start 9000");
    EXPECT_EQ(attrAt(16, 62), 0x0F);
    EXPECT_EQ(attrAt(18, 50), 0x0F);
    EXPECT_EQ(cursorRow(), 16);
    EXPECT_EQ(cursorCol(), 62);
}

TEST_F(DriverTest, EnterTwiceWritesTheFormFromTheDefaults) {
    useScreen(form(), 0x1F);
    dir.write("FORM.BAS", {'o', 'l', 'd'});  // replaced without a question
    host.keys({keys::enter, keys::enter});
    ASSERT_TRUE(generate('3', dir.file("FORM.BAS")));
    EXPECT_EQ(fileText("FORM.BAS"), formFile);
    EXPECT_EQ(dir.names().size(), 1u);  // no temporary file left behind
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(editorState.charColor, 0x0F);  // the window's; the menu puts it back
}

// Where the print subroutine cannot start at the line asked for, the window says which
// lines were used and waits for a key.
TEST_F(DriverTest, TypedStartNumbers) {
    const struct {
        std::string input, print, inputStart, printStart;
        bool moved;
    } cases[] = {
        {"5\r", "95\r", "5", "95", false},         // the input subroutine ends at 65
        {"0\r", "00\r", "8000", "9000", false},    // zero keeps the default
        {"7\bx\r", "\r", "8000", "9000", false},   // no longer starting with a digit
        {"1x2\r", "9\r", "1", "71", true},         // leading digits only; print follows input
        {"x", "42\x1b", "8000", "8070", true},     // a letter keeps the default; Esc ends too
        {"9999\r", "1\r", "9999", "10069", true},  // print never below input
    };
    useScreen(form(), 0x1F);
    for (const auto& c : cases) {
        host.type(c.input + c.print);
        if (c.moved) host.type(" ");
        ASSERT_TRUE(generate('3', dir.file("T.BAS"))) << c.input;
        EXPECT_EQ(headings(fileText("T.BAS")),
                  (std::vector<std::string>{c.inputStart, c.printStart}))
            << c.input << " / " << c.print;
        const std::string said = "  Lines used: " + c.inputStart + ", " + c.printStart + " (a key)";
        EXPECT_EQ(shown(19, 37, static_cast<int>(said.size())),
                  c.moved ? said : std::string(said.size(), ' '))
            << c.input;
    }
}

TEST_F(DriverTest, KeysWithoutACodeAreIgnoredAndDigitsAreEchoed) {
    host.keys({keys::f1, keys::up, '1', '2'});
    EXPECT_FALSE(generate('3', dir.file("T.BAS")));
    EXPECT_EQ(shown(16, 62, 4), "12  ");
    EXPECT_EQ(cursorCol(), 64);
    host.keys({keys::f1, '9', '0', '0', '0', keys::enter, keys::pgDn, '8', '0', '0', '0',
               keys::enter, ' '});
    useScreen(form(), 0);
    ASSERT_TRUE(generate('3', dir.file("T.BAS")));
    // No input colour: no input subroutine, and the print subroutine starts at the
    // input start, since it never starts below it.
    EXPECT_EQ(headings(fileText("T.BAS")), (std::vector<std::string>{"9000"}));
}

TEST_F(DriverTest, SettingsStartAfreshEachTime) {
    host.type("5\r6\r");
    ASSERT_TRUE(generate('3', dir.file("T.BAS")));
    host.type("\r\r");
    ASSERT_TRUE(generate('3', dir.file("T.BAS")));
    EXPECT_EQ(fileText("T.BAS").substr(0, 5), "9000 ");
}

TEST_F(DriverTest, AFileThatCannotBeCreatedIsReportedWithoutAWindow) {
    host.pause(2100);
    ASSERT_TRUE(generate('3', dir.file("missing/T.BAS")));
    EXPECT_EQ(host.beeps.size(), 1u);
    EXPECT_NE(shown(13, 35, 1), "\xDA");
    // The message was shown; look at it during its pause.
    host.beeps.clear();
    EXPECT_FALSE(generate('3', dir.file("missing/T.BAS")));
    const std::string message = "CAN'T CREATE  \"" + dir.file("missing/T.BAS") + "\"";
    EXPECT_EQ(shown(24, 0, static_cast<int>(message.size())), message);
    EXPECT_EQ(attrAt(24, 0), 0x0C);
}

TEST_F(DriverTest, WithTheStatusLineHiddenAFailureIsShownAllTheSame) {
    editorState.statusRow = -1;
    EXPECT_FALSE(generate('3', dir.file("missing/T.BAS")));  // stopped in the message's pause
    EXPECT_EQ(host.beeps.size(), 1u);
    const std::string message = "CAN'T CREATE  \"" + dir.file("missing/T.BAS") + "\"";
    EXPECT_EQ(shown(24, 0, static_cast<int>(message.size())), message);
}

// Every cell a run of its own, in alternating colours and a glyph that PRINT cannot
// show: the full form would not fit BASIC's memory, and the compact one is written.
TEST_F(DriverTest, ABusyScreenIsWrittenInTheCompactForm) {
    TestScreen busy;
    for (int i = 0; i < screenRows * screenCols; ++i) {
        busy.put(i / screenCols, i % screenCols,
                 makeCell(0x07, static_cast<std::uint8_t>(0x10 + i % 2)));
    }
    useScreen(busy, 0);
    host.type("\r\r");
    ASSERT_TRUE(generate('3', dir.file("T.BAS")));
    EXPECT_TRUE(host.beeps.empty());
    const std::string file = fileText("T.BAS");
    EXPECT_EQ(file.substr(0, 42), "9000 REM   Kelvastrum (print subroutine)\r\n");
    EXPECT_NE(file.find("\r\n9010 DEF SEG=&HB800:COLOR 0,1:LOCATE 1,1:PRINT \" \";:POKE 0,7:"
                        "COLOR 1,1:PRINT \" \";:POKE 2,7:COLOR 0,1:"),
              std::string::npos)
        << file.substr(0, 300);
    EXPECT_EQ(file.substr(file.size() - 17), ":DEF SEG:RETURN\r\n");
}
