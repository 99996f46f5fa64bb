// The C generator: the names it makes, the escape forms and the cells it must leave out.
// (The example form, the line limit and write failures: target_generators_test.cpp.)
#include "features/codegen/c_generator.h"

#include <gtest/gtest.h>

#include "golden/target_fixture.h"
#include "text_has.h"

namespace {

using namespace target_test;

// Hands both writers the same input, so the tests that use it see the field declarations and the
// input routine as well as the drawing.
std::string cFile(const Screen& s) {
    return generatedFile(writeCInput, writeCPrint, s.in);
}

TEST(CGenerator, WithoutInputColourThePrintPartCarriesTheHeadingAndWaitsForAKey) {
    Screen s = exampleForm("A:\\FORMS\\SCREEN.C");
    // Zero means the screen has no input fields, so only the print writer runs here.
    s.in.inputFieldColor = 0;
    std::string text = generated(writeCPrint, s.in);
    // Searching backwards from position 0 can match only at the very start, so the heading must
    // come first and must not carry the path A:\FORMS\.
    EXPECT_EQ(
        text.rfind(
            "/* SCREEN.C\r\n * A screen designed in Kelvastrum: screenpr() draws it; main()\r\n",
            0),
        0u)
        << text;
    EXPECT_TRUE(has(text, "\r\nextern char scr_attr;\r\n"));
    // Nothing may refer to the input routine, since this output does not define it.
    EXPECT_FALSE(has(text, "screenin"));
    EXPECT_TRUE(has(text, "\tscreenpr();\r\n\tscr_ci();\t/* wait for a key */\r\n}\r\n"));
    // With no input colour the field's cells are ordinary text.
    EXPECT_TRUE(has(text, "\tscr_rowcol(2, 8);\r\n\tscr_aputs(\"Name        \", 0x1F);\r\n"));
}

TEST(CGenerator, NamesAreUniqueWithinEightCharactersAndClearOfCNames) {
    struct Case {
        const char* fileName;
        std::vector<std::string> labels;
        std::vector<std::string> declarations;
        const char* routine;
    };
    // Each array has room for the field plus a terminating zero: "int" fills 3 cells and becomes
    // int1[4]. A clash is numbered within eight characters, so the second "Customer" turns into
    // Custome1. The routine is the file's base name plus "in", which for MA.C would spell main,
    // hence ma1in.
    const Case cases[] = {
        {"FORM.C",
         {"int", "main", "formpr", "scr_ci"},
         {"int1[4]", "main1[5]", "formpr1[7]", "scrci[7]"},
         "formin()"},
        {"FORM.C",
         {"Customername", "Customernumber", "12", "34"},
         {"Customer[13]", "Custome1[15]", "variable[3]", "variabl1[3]"},
         "formin()"},
        {"FORM.C",
         {"inline", "restrict", "typeof"},
         {"inline1[7]", "restric1[9]", "typeof1[7]"},
         "formin()"},
        {"MA.C", {"x"}, {"x[2]"}, "ma1in()"},
        {"2FORMS.C", {"x"}, {"x[2]"}, "s2formin()"},
        {"..\\.C", {"x"}, {"x[2]"}, "screenin()"},
    };
    for (const Case& c : cases) {
        Screen s(c.fileName);
        int col = 0;
        for (const std::string& label : c.labels) {
            s.field(1, col, label);
            // One cell stays free between neighbours, so that each label is a field of its own.
            col += static_cast<int>(label.size()) + 1;
        }
        std::string text = cFile(s);
        // The line end before "char" and the semicolon after the size make the match exact, so a
        // longer name cannot pass.
        for (const std::string& declaration : c.declarations)
            EXPECT_TRUE(has(text, "\r\nchar " + declaration + ";\r\n"))
                << c.fileName << " " << declaration << "\n"
                << text;
        EXPECT_TRUE(has(text, std::string("\r\n") + c.routine + "\r\n{\r\n")) << c.routine;
    }
}

TEST(CGenerator, EscapesWhatWouldBreakALiteralAndLeavesOutWhatPcioCannotDraw) {
    Screen s("ESC.C", 0);
    s.paint(0, 0,
            std::string("a\"b\\c\x01\x1A\x7F?"
                        "?=\0d\xB0",
                        14),
            0x4E);
    s.paint(1, 0, "x\ny", 0x07);
    // Starting at column 77, the "d" falls on column 79 of the last row, so only "en" is written.
    s.paint(24, 77, "end", 0x70);
    std::string text = generated(writeCPrint, s.in);
    EXPECT_TRUE(has(text,
                    "\tscr_rowcol(0, 0);\r\n\tscr_aputs(\"a\\\"b\\\\c\\001\\032\\177?\\077= "
                    "d\xB0\", 0x4E);\r\n"))
        << text;
    // The newline splits the run, and the "y" needs a cursor position of its own at column 2.
    EXPECT_TRUE(has(text,
                    "\tscr_rowcol(1, 0);\r\n\tscr_aputs(\"x\", 0x07);\r\n"
                    "\tscr_rowcol(1, 2);\r\n\tscr_aputs(\"y\", 0x07);\r\n"
                    "\t/* 0x0A at row 1, col 1: scr_aputs would start a new line */\r\n"));
    EXPECT_TRUE(has(text,
                    "\tscr_rowcol(24, 77);\r\n\tscr_aputs(\"en\", 0x70);\r\n"
                    "\t/* 0x64 at row 24, col 79: writing the last cell would scroll */\r\n"));
}

}  // namespace
