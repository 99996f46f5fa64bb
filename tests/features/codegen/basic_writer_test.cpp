/*
 * Compares the BASIC source generated for small test screens with the expected text, byte for byte
 * or by its telling lines. Most tests draw runs of coloured text on a TestScreen and pass it to
 * basicFile, which captures the input subroutine and then the print subroutine as one file. The
 * remaining tests check the limit on line numbers, the result of a failed write and the memory a
 * line takes in BASIC. Screen rows and columns count from 0 here, while LOCATE counts from 1.
 */
#include <gtest/gtest.h>

#include "features/codegen/basic_generator.h"
#include "features/codegen/basic_memory.h"
#include "scan_test_screen.h"

namespace {

// The BASIC file for a screen, with the default start lines unless given.
std::string basicFile(const TestScreen& screen, std::uint16_t inputFieldColor, int inputLine = 8000,
                      int printLine = 9000) {
    // A colour of 0 stands for no input fields, so the input subroutine is left out below.
    // Otherwise it is written first, which is why the expected texts start with its lines.
    GeneratorInput in = screen.input(inputFieldColor);
    in.inputLine = inputLine;
    in.printLine = printLine;
    return captured([&](std::FILE* out) {
        if (inputFieldColor != 0) {
            EXPECT_TRUE(writeBasicInput(out, in));
        }
        EXPECT_TRUE(writeBasicPrint(out, in));
    });
}

// The text of the first field settles both its variable name and its width, trailing blanks
// included: "Client" with six blanks gives Client$ and a picture of two backslashes around ten
// spaces, 12 cells in all.
TestScreen customerEntry(const std::string& firstField) {
    TestScreen screen;
    screen.text(0, 30, "CUSTOMER ENTRY", 0x0F);
    screen.text(2, 2, "Name:", 0x07).text(2, 8, firstField, 0x1F);
    screen.text(3, 2, "City:", 0x07).text(3, 8, "City      ", 0x1F);
    return screen;
}

}  // namespace

// All fields are shown before the first is asked for. An answer goes into IN.$ and is copied only
// if it is not empty, so pressing Enter alone keeps the old value. COLOR takes the attribute
// apart: 0x1F is foreground 15 on background 1.
TEST(BasicWriter, WritesTheCustomerEntryFormLineForLine) {
    EXPECT_EQ(basicFile(customerEntry("Client      "), 0x1F),
              crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1",
                    "8020 LOCATE  3, 9 : PRINT USING \"\\          \\\";Client$",
                    "8030 LOCATE  4, 9 : PRINT USING \"\\        \\\";City$",
                    "8040 LOCATE  3, 9 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Client$=IN.$",
                    "8050 LOCATE  4, 9 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN City$=IN.$",
                    "8060 RETURN", "9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 15,0",
                    "9020 LOCATE  1,31 : PRINT \"CUSTOMER ENTRY\";", "9030 COLOR 7,0",
                    "9040 LOCATE  3, 3 : PRINT \"Name:\";", "9050 LOCATE  4, 3 : PRINT \"City:\";",
                    "9060 RETURN"}));
}

// The mended name has to be the same in the line that shows the field and the line that reads it,
// or the answer would land in another variable.
TEST(BasicWriter, AFieldNamedLikeAKeywordGetsANumber) {
    const std::string file = basicFile(customerEntry("Name        "), 0x1F);
    EXPECT_NE(file.find("8020 LOCATE  3, 9 : PRINT USING \"\\          \\\";Name1$\r\n"),
              std::string::npos);
    EXPECT_NE(
        file.find("8040 LOCATE  3, 9 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Name1$=IN.$\r\n"),
        std::string::npos);
}

TEST(BasicWriter, WithoutAnInputColourOnlyThePrintSubroutineIsWritten) {
    TestScreen screen;
    screen.text(24, 79, "z", 0x07);
    EXPECT_EQ(basicFile(screen, 0),
              crlf({"9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 7,0",
                    "9020 LOCATE 25,80 : PRINT \"z\";", "9030 RETURN"}));
}

// The input subroutine still sets its colour, but the print subroutine has no text to colour and
// so gets no COLOR line.
TEST(BasicWriter, AnInputColourWithoutFieldsGivesThreeLines) {
    EXPECT_EQ(basicFile(TestScreen{}, 0x1F),
              crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1", "8020 RETURN",
                    "9000 REM   Kelvastrum (print subroutine)", "9010 RETURN"}));
}

// A picture of two backslashes shows two characters more than the spaces between them, so two
// cells need "\\" and five need three spaces. "12 3" has no letter to make a name from and becomes
// variable$.
TEST(BasicWriter, FieldsOfOneTwoAndNoLetters) {
    TestScreen screen;
    screen.text(0, 0, "a", 0x1F).text(0, 2, "bc", 0x1F).text(1, 0, "12 3", 0x1F);
    screen.text(24, 75, "Last ", 0x1F);
    EXPECT_EQ(basicFile(screen, 0x1F),
              crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1",
                    // One cell: "!" shows one character ("\ \" would show three).
                    "8020 LOCATE  1, 1 : PRINT USING \"!\";a$",
                    "8030 LOCATE  1, 3 : PRINT USING \"\\\\\";bc$",
                    "8040 LOCATE  2, 1 : PRINT USING \"\\  \\\";variable$",
                    // On the last row a closing ";" keeps the screen from scrolling.
                    "8050 LOCATE 25,76 : PRINT USING \"\\   \\\";Last$;",
                    "8060 LOCATE  1, 1 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN a$=IN.$",
                    "8070 LOCATE  1, 3 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN bc$=IN.$",
                    "8080 LOCATE  2, 1 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN variable$=IN.$",
                    "8090 LOCATE 25,76 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Last$=IN.$",
                    "8100 RETURN", "9000 REM   Kelvastrum (print subroutine)", "9010 RETURN"}));
}

TEST(BasicWriter, NothingScrollsOrMovesNearTheBottomAndInColumn80) {
    TestScreen screen;
    // The field on BASIC row 22 also ends in column 80 but keeps its line feed: wrapping takes the
    // cursor to row 23 and the feed to row 24, which does not scroll yet. One row lower, the same
    // feed would.
    screen.text(10, 79, "n", 0x1F).text(21, 70, "Row       ", 0x1F).text(22, 75, "Rz   ", 0x1F);
    screen.text(23, 0, "Mid", 0x1F).text(23, 79, "e", 0x1F).text(24, 79, "z", 0x1F);
    // On the last of these rows "ab" is printed first, which leaves the cursor well short of
    // column 80, so the bar after it needs no detour through column 1.
    screen.text(1, 79, "|", 0x07)
        .text(2, 79, "|", 0x07)
        .text(3, 0, "ab", 0x07)
        .text(3, 79, "|", 0x07);
    EXPECT_EQ(
        basicFile(screen, 0x1F),
        crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1",
              // In column 80 the cursor is first sent to column 1, out of the place past
              // column 80 where printing or typing up to there leaves it.
              "8020 LOCATE 11, 1 : LOCATE 11,80 : PRINT USING \"!\";n$",
              "8030 LOCATE 22,71 : PRINT USING \"\\        \\\";Row$",
              // The line feed would scroll: from row 23 after column 80, from 24 and 25.
              "8040 LOCATE 23,76 : PRINT USING \"\\   \\\";Rz$;",
              "8050 LOCATE 24, 1 : PRINT USING \"\\ \\\";Mid1$;",
              "8060 LOCATE 24, 1 : LOCATE 24,80 : PRINT USING \"!\";e$;",
              "8070 LOCATE 25,80 : PRINT USING \"!\";z$;",  // row 25 keeps column 80
              "8080 LOCATE 11, 1 : LOCATE 11,80 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN n$=IN.$",
              "8090 LOCATE 22,71 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Row$=IN.$",
              "8100 LOCATE 23,76 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Rz$=IN.$",
              "8110 LOCATE 24, 1 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Mid1$=IN.$",
              "8120 LOCATE 24, 1 : LOCATE 24,80 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN e$=IN.$",
              "8130 LOCATE 25,80 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN z$=IN.$", "8140 RETURN",
              "9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 7,0",
              "9020 LOCATE  2, 1 : LOCATE  2,80 : PRINT \"|\";",  // the caller's cursor
              "9030 LOCATE  3, 1 : LOCATE  3,80 : PRINT \"|\";",
              "9040 LOCATE  4, 1 : PRINT \"ab\";", "9050 LOCATE  4,80 : PRINT \"|\";",
              "9060 RETURN"}));
}

TEST(BasicWriter, ColourLinesOnlyWhereTheColourChanges) {
    TestScreen screen;
    screen.text(0, 0, "black", 0x00).text(0, 10, "on", 0x00);  // the first run may be 0x00
    screen.text(1, 0, "x", 0x1E).text(1, 1, "y", 0x9C);        // blink: foreground + 16
    // 0x9C is the blink bit 0x80, background 1 and foreground 12, which gives COLOR 28,1. In the
    // same way 0xF0 below gives COLOR 16,7.
    screen.text(2, 0, "z", 0xF0);
    EXPECT_EQ(basicFile(screen, 0),
              crlf({"9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 0,0",
                    "9020 LOCATE  1, 1 : PRINT \"black\";", "9030 LOCATE  1,11 : PRINT \"on\";",
                    "9040 COLOR 14,1", "9050 LOCATE  2, 1 : PRINT \"x\";", "9060 COLOR 28,1",
                    "9070 LOCATE  2, 2 : PRINT \"y\";", "9080 COLOR 16,7",
                    "9090 LOCATE  3, 1 : PRINT \"z\";", "9100 RETURN"}));
}

// Quotes and the codes 0 and 26 are printed through CHR$. The other control codes here would act
// on the screen or move the cursor, so a space is printed in their place and the code is poked
// into video memory afterwards, at row * 160 + column * 2: row 2, column 1 is 322.
TEST(BasicWriter, BytesThatCannotStandInALiteral) {
    TestScreen screen;
    screen.text(0, 0, "say \"hi\"", 0x07);
    // The length is passed because the literal starts with a zero byte, which would otherwise end
    // the string at once.
    screen.text(1, 0, std::string("\0a\x1A", 3), 0x07);  // a run starting with code 0 is drawn
    // The literal is split because a hex escape takes in every hex digit that follows: "\x07b"
    // would be the single character 0x7B.
    screen.text(2, 0,
                "a\x07"
                "b\x0D\x1F",
                0x07);
    screen.text(24, 79, "\x0A", 0x07);
    EXPECT_EQ(basicFile(screen, 0),
              crlf({"9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 7,0",
                    "9020 LOCATE  1, 1 : PRINT \"say \";CHR$(34);\"hi\";CHR$(34);",
                    "9030 LOCATE  2, 1 : PRINT CHR$(0);\"a\";CHR$(26);",
                    "9040 LOCATE  3, 1 : PRINT \"a b  \";",
                    "9050 DEF SEG=&HB800 : POKE 322,7 : POKE 326,13 : POKE 328,31 : DEF SEG",
                    "9060 LOCATE 25,80 : PRINT \" \";",
                    "9070 DEF SEG=&HB800 : POKE 3998,10 : DEF SEG", "9080 RETURN"}));
}

TEST(BasicWriter, LongLinesAreSplitWithinTheLimit) {
    TestScreen screen;
    screen.text(0, 0, std::string(80, '"'), 0x07);
    screen.text(1, 0, std::string(80, '\x0C'), 0x07);
    const std::string file = basicFile(screen, 0, 8000, 9000);
    // The line number, LOCATE and PRINT take 26 characters and each CHR$(34); takes 9, so 25 items
    // make 251 and one more would make 260, past the limit of 255. The 80 quotes therefore split
    // into 25, 25, 25 and 5, and each new line locates the column where the last one stopped.
    const std::string quotes25 = [] {
        std::string items;
        for (int i = 0; i < 25; ++i) items += "CHR$(34);";
        return items;
    }();
    EXPECT_NE(
        file.find("9020 LOCATE  1, 1 : PRINT " + quotes25 +
                  "\r\n"
                  "9030 LOCATE  1,26 : PRINT " +
                  quotes25 +
                  "\r\n"
                  "9040 LOCATE  1,51 : PRINT " +
                  quotes25 +
                  "\r\n"
                  "9050 LOCATE  1,76 : PRINT CHR$(34);CHR$(34);CHR$(34);CHR$(34);CHR$(34);\r\n"),
        std::string::npos)
        << file;
    EXPECT_NE(file.find("9060 LOCATE  2, 1 : PRINT \"" + std::string(80, ' ') +
                        "\";\r\n"
                        "9070 DEF SEG=&HB800 : POKE 160,12 : POKE 162,12"),
              std::string::npos);
    std::size_t start = 0;
    // The line end is not counted in the length; adding 2 steps over it to the next line.
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        EXPECT_LE(end - start, 255u) << file.substr(start, 20);
    }
}

TEST(BasicWriter, PrintSubroutineNeverStartsInsideTheInputSubroutine) {
    TestScreen screen;
    screen.text(0, 0, "a", 0x1F).text(1, 0, "x", 0x07);
    // Input 9000, print 8000: print follows the input subroutine's RETURN.
    std::string file = basicFile(screen, 0x1F, 9000, 8000);
    EXPECT_NE(file.find("9040 RETURN\r\n9050 REM   Kelvastrum (print subroutine)\r\n"),
              std::string::npos)
        << file;
    // Without an input subroutine the print subroutine starts at the input start.
    file = basicFile(screen, 0, 9000, 8000);
    // The first 42 characters are exactly the first line with its line end.
    EXPECT_EQ(file.substr(0, 42), "9000 REM   Kelvastrum (print subroutine)\r\n");
    // Input 5, print 95: the input subroutine outruns 95.
    screen.text(2, 0, "b", 0x1F).text(3, 0, "c", 0x1F).text(4, 0, "d", 0x1F);
    file = basicFile(screen, 0x1F, 5, 95);
    EXPECT_NE(file.find("5 REM   Kelvastrum (input subroutine)\r\n15 COLOR 15,1\r\n"),
              std::string::npos);
    // REM, COLOR, four lines to show the fields, four to read them and RETURN make 11 lines,
    // numbered 5 to 105, so the next free number is 115.
    EXPECT_NE(file.find("105 RETURN\r\n115 REM   Kelvastrum (print subroutine)\r\n"),
              std::string::npos)
        << file;
}

TEST(BasicWriter, LineNumbersMustStayWithinBasicsLimit) {
    const TestScreen form = customerEntry("Client      ");
    GeneratorInput in = form.input(0x1F);
    in.inputLine = 10;
    // The print subroutine has 7 lines, thus 6 steps of 10 after its first. The input subroutine
    // ends at 70 and does not push it.
    in.printLine = 65529 - 6 * 10;
    EXPECT_TRUE(basicProgram(in).fits);  // 7 lines end at 65529
    in.printLine += 1;
    EXPECT_FALSE(basicProgram(in).fits);
    // The input subroutine (7 lines) pushes the print subroutine up.
    in.printLine = 100;
    // Both subroutines together have 14 lines, thus 13 steps from the first number to the last.
    in.inputLine = 65529 - 13 * 10;
    EXPECT_TRUE(basicProgram(in).fits);
    in.inputLine += 1;
    EXPECT_FALSE(basicProgram(in).fits);
    // The compact form counts its packed lines.
    TestScreen busy;
    // Neighbouring cells differ across the full screen, which makes for a long program.
    for (int i = 0; i < screenRows * screenCols; ++i) {
        busy.put(i / screenCols, i % screenCols,
                 makeCell(0x07, static_cast<std::uint8_t>(0x10 + i % 2)));
    }
    in = busy.input(0);
    in.printLine = 9999;
    EXPECT_TRUE(basicProgram(in).fits);
    std::size_t lines = 0;
    // The number of lines is taken from the generated file itself, so the limit below follows
    // however the writer packs them.
    for (char c : basicFile(busy, 0)) lines += c == '\n' ? 1 : 0;
    in.printLine = 65529 - static_cast<int>(lines - 1) * 10;
    EXPECT_TRUE(basicProgram(in).fits);
    in.printLine += 1;
    EXPECT_FALSE(basicProgram(in).fits);
}

TEST(BasicWriter, AFailedWriteIsReported) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    // Without a buffer each write meets the full device at once. With one, a short text could be
    // accepted and the error come up only when the buffer is flushed.
    std::setvbuf(full, nullptr, _IONBF, 0);
    const TestScreen screen = customerEntry("Client");
    EXPECT_FALSE(writeBasicInput(full, screen.input(0x1F)));
    EXPECT_FALSE(writeBasicPrint(full, screen.input(0x1F)));
    std::fclose(full);
}

// The bytes each kind of line takes once loaded, as PC-BASIC stores them (measured with
// its tokeniser): link, number and end mark, keywords as tokens, numbers in binary.
TEST(BasicWriter, CountsTheBytesALineTakesInBasicsMemory) {
    // Each line carries 5 bytes besides its statements: two for the link, two for the number and
    // one end mark. RETURN adds a single token and makes 6. COLOR 14,1 adds token, space, two
    // bytes for 14, the comma and one byte for 1, which makes 11.
    const struct {
        const char* statements;
        std::size_t bytes;
    } cases[] = {
        {"REM   Kelvastrum (print subroutine)", 38},
        {"COLOR 14,1", 11},
        {"LOCATE  1, 1 : PRINT \"A\";", 21},
        {"PRINT \"A\";", 11},
        {"DEF SEG=&HB800 : POKE 3998,7 : DEF SEG", 32},
        {"PRINT CHR$(34);", 14},
        {"LOCATE 25,80 : INPUT; \"\",IN.$ : IF IN.$<>\"\" THEN Name1$=IN.$", 52},
        {"RETURN", 6},
        {"X=0:X=10:X=11:X=255:X=256:X=32767:X=32768", 43},
    };
    // The row of assignments to X covers the sizes of numbers: 0 takes one byte, 10, 11 and 255
    // two, 256 and 32767 three, and 32768 five, being too large for an integer. With X and = each
    // time, six colons and the 5 fixed bytes that makes 43.
    for (const auto& c : cases) EXPECT_EQ(basicLineBytes(c.statements), c.bytes) << c.statements;
}
