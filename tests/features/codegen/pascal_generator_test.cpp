// The Pascal generator: the names it makes, the escape forms, the bottom line and last
// field drawn without scrolling. (The example form, the line limit and write failures:
// target_generators_test.cpp.)
#include "features/codegen/pascal_generator.h"

#include <gtest/gtest.h>

#include "golden/target_fixture.h"
#include "text_has.h"

namespace {

using namespace target_test;

// The input part comes first, so with a field colour set the heading at the top of the text is its
// work. With colour zero generatedFile leaves that part out and this returns the print part alone.
std::string pascalFile(const Screen& s) {
    return generatedFile(writePascalInput, writePascalPrint, s.in);
}

// With no input part, the print part must make a complete program by itself: heading, uses clause
// and main block. The main block waits for a key because no ReadLn holds the screen.
TEST(PascalGenerator, WithoutInputColourThePrintPartCarriesTheHeadingAndWaitsForAKey) {
    Screen s = exampleForm("B:SCREEN.PAS");
    // Clearing the colour after painting turns the 0x1F field cells into ordinary text.
    s.in.inputFieldColor = 0;
    std::string text = generated(writePascalPrint, s.in);
    // Searching backwards from position 0 can match only at the very start, so the heading must
    // come first, with the drive letter gone from the name.
    EXPECT_EQ(text.rfind("{ SCREEN.PAS\r\n", 0), 0u) << text;
    EXPECT_TRUE(has(
        text, "\r\nprogram Screen;\r\n\r\nuses Crt; { Turbo Pascal 3.0: delete this line }\r\n"));
    EXPECT_FALSE(has(text, "ScreenInput"));
    EXPECT_TRUE(has(text, "\r\n  ScreenPrint;\r\n  repeat until KeyPressed;\r\nend.\r\n"));
}

// Pascal ignores case in identifiers, so a field name must differ from the reserved words, the Crt
// names, the program, its procedures and the earlier fields in more than case. A number is
// appended on a clash.
TEST(PascalGenerator, NamesAreUniqueWithoutCaseAndClearOfReservedAndCrtNames) {
    struct Case {
        const char* fileName;
        std::vector<std::string> labels;
        std::vector<std::string> declarations;
        const char* program;
    };
    // In the second case NAME meets name and becomes NAME1, the twenty letters are cut to fifteen
    // while the string keeps its length of 20, and 12 has no letters to make a name from. The file
    // name follows the same rules: BEGIN becomes Begin1, and 9 gets a letter in front.
    const Case cases[] = {
        {"FORM.PAS",
         {"begin", "Blink", "Form", "FormInput", "write"},
         {"begin1: string[5]", "Blink1: string[5]", "Form1: string[4]", "FormInput1: string[9]",
          "write1: string[5]"},
         "Form"},
        {"FORM.PAS",
         {"name", "NAME", "Abcdefghijklmnopqrst", "12"},
         {"name: string[4]", "NAME1: string[4]", "Abcdefghijklmno: string[20]",
          "variable: string[2]"},
         "Form"},
        {"BEGIN.PAS", {"x"}, {"x: string[1]"}, "Begin1"},
        {"Crt.pas", {"x"}, {"x: string[1]"}, "Crt1"},
        {"MyForm.pas", {"x"}, {"x: string[1]"}, "MyForm"},
        {"9.PAS", {"x"}, {"x: string[1]"}, "S9"},
    };
    for (const Case& c : cases) {
        Screen s(c.fileName);
        int col = 0;
        for (const std::string& label : c.labels) {
            s.field(1, col, label);
            // The extra column leaves one cell in the blank's colour, without which neighbouring
            // labels would join into one field. For example begin fills columns 0 to 4 and Blink
            // starts at 6.
            col += static_cast<int>(label.size()) + 1;
        }
        std::string text = pascalFile(s);
        // The line ends and the indent around each declaration make it match a whole line, so that
        // name is not found inside a longer identifier.
        for (const std::string& declaration : c.declarations)
            EXPECT_TRUE(has(text, "\r\n  " + declaration + " = '';\r\n")) << declaration << "\n"
                                                                          << text;
        std::string program = c.program;
        EXPECT_TRUE(has(text, "\r\nprogram " + program + ";\r\n")) << program;
        EXPECT_TRUE(has(text, "\r\nprocedure " + program + "Input;\r\n")) << program;
        EXPECT_TRUE(has(text, "\r\nprocedure " + program + "Print;\r\n")) << program;
    }
}

TEST(PascalGenerator, EscapesWhatWouldBreakALiteralAndLeavesOutWhatCrtTakesForControls) {
    Screen s("ESC.PAS", 0);
    // The length of 10 is given because the text holds a zero byte, at which a plain C string
    // would end.
    s.paint(0, 0, std::string("it's\x1A\0\x01z\x7F\xDB", 10), 0x4E);
    // The literal is split after the 07 since b is a hexadecimal digit and would otherwise become
    // part of the escape.
    s.paint(1, 0,
            "a\x07"
            "b\rc",
            0x07);
    std::string text = generated(writePascalPrint, s.in);
    EXPECT_TRUE(has(text, "\r\n  GotoXY(1, 1); Write('it''s'#26#0#1'z'#127'\xDB');\r\n")) << text;
    // Codes 7 and 13 each end the run before them. The next run gets its own GotoXY, so b still
    // lands in column 3 although nothing was written in column 2.
    EXPECT_TRUE(has(text,
                    "\r\n  GotoXY(1, 2); Write('a');\r\n  GotoXY(3, 2); Write('b');\r\n"
                    "  GotoXY(5, 2); Write('c');\r\n"
                    "  { #7 at column 2, line 2: Crt cannot show it }\r\n"
                    "  { #13 at column 4, line 2: Crt cannot show it }\r\n"));
    EXPECT_TRUE(has(text, "\r\n  TextColor(14); TextBackground(4);\r\n")) << "4E is yellow on red";
}

// Writing the bottom-right cell scrolls in Crt: the bottom line goes on line 24 and
// InsLine moves it down; line 24 comes after, in its own colour.
TEST(PascalGenerator, DrawsTheBottomLineThroughInsLineWhenItReachesTheLastCell) {
    // The blank is a space in 0x17, a colour that no painted text uses, so the colour change
    // before InsLine can be told from the others.
    Screen s("LAST.PAS", 0, 0x1720);
    s.paint(22, 0, "above", 0x1E);
    s.paint(23, 0, "line 24", 0x1E);
    s.paint(24, 0, "line 25", 0x1E).paint(24, 78, "!!", 0x4F);
    std::string text = generated(writePascalPrint, s.in);
    EXPECT_TRUE(has(text,
                    "\r\n  TextColor(14); TextBackground(1);\r\n"
                    "  GotoXY(1, 23); Write('above');\r\n"
                    "  { the bottom line is drawn on line 24 and moved down by InsLine, since\r\n"
                    "    writing its last cell would scroll the screen }\r\n"
                    "  GotoXY(1, 24); Write('line 25');\r\n"
                    "  TextColor(15); TextBackground(4);\r\n"
                    "  GotoXY(79, 24); Write('!!');\r\n"
                    "  TextColor(7); TextBackground(1);\r\n"
                    "  GotoXY(1, 24); InsLine;\r\n"
                    "  TextColor(14);\r\n"
                    "  GotoXY(1, 24); Write('line 24');\r\n"
                    "end;\r\n"))
        << text;
    EXPECT_TRUE(has(text, "\r\n  TextColor(7); TextBackground(1); ClrScr;\r\n"));
    // This cell now equals the blank and needs no writing, so the bottom line can be drawn in its
    // place even though column 79 still holds a character.
    s.paint(24, 79, " ", 0x17);  // the last cell blank again: no InsLine
    EXPECT_FALSE(has(generated(writePascalPrint, s.in), "InsLine"));
}

TEST(PascalGenerator, AFieldEndingInTheLastCellIsClearedWithClrEolAndNotWrittenThere) {
    Screen s("CORNER.PAS");
    s.field(24, 70, "Last      ");
    std::string text = pascalFile(s);
    EXPECT_TRUE(has(text, "\r\n  GotoXY(71, 25); ClrEol; Write(Copy(Last, 1, 9));\r\n")) << text;
    EXPECT_TRUE(
        has(text,
            "\r\n  Window(71, 25, 80, 25); ClrEol; ReadLn(Typed);\r\n  Window(1, 1, 80, 25);\r\n"
            "  if Typed <> '' then Last := Typed;\r\n"));
    // A field of one cell in the corner has no character left to write, so ClrEol alone shows it.
    Screen one("ONE.PAS");
    one.field(24, 79, "Z");
    EXPECT_TRUE(has(pascalFile(one), "\r\n  GotoXY(80, 25); ClrEol;\r\n"));
}

}  // namespace
