// The curses generator: its output for a small form byte for byte, the names it makes,
// the tables of glyphs and colours it writes, its literals, the line limit, write
// failures. What its programs draw is tested in tmux (tests/clients).
#include "features/codegen/curses_generator.h"

#include <gtest/gtest.h>

#include "golden/target_fixture.h"
#include "text_has.h"

namespace {

using namespace target_test;

std::string cursesFile(const Screen& s) {
    return generatedFile(writeCursesInput, writeCursesPrint, s.in);
}

TEST(CursesGenerator, WritesTheExampleFormAsTheGoldenFile) {
    expectGolden(cursesFile(exampleForm("SCREEN.c")), "screen_curses.c");
}

TEST(CursesGenerator, WithoutInputColourThePrintPartCarriesTheHeadingAndWaitsForAKey) {
    Screen s = exampleForm("A:\\FORMS\\SCREEN.c");
    s.in.inputFieldColor = 0;
    const std::string text = generated(writeCursesPrint, s.in);
    EXPECT_EQ(text.rfind("/* SCREEN.c\r\n", 0), 0u) << text;
    EXPECT_TRUE(has(text, "\r\n#include <curses.h>\r\n")) << text;
    EXPECT_FALSE(has(text, "screenInput")) << text;
    EXPECT_FALSE(has(text, "printf")) << text;
    EXPECT_TRUE(has(text, "\tscreenPrint();\r\n\tgetch();")) << text;
    // With no input colour the field's cells are ordinary text.
    EXPECT_TRUE(has(text, "\tscreenPut(2, 8, 0x1F, \"Name        \");\r\n")) << text;
}

TEST(CursesGenerator, NamesAreUniqueAndClearOfCAndCursesNames) {
    struct Case {
        const char* fileName;
        std::vector<std::string> labels;
        std::vector<std::string> declarations;
        const char* printRoutine;
    };
    const Case cases[] = {
        // Keywords, curses and stdio names, a local of the routines, a routine's name.
        {"FORM.c",
         {"int", "move", "Box", "printf", "text", "formPrint", "main"},
         {"int1[4]", "move1[5]", "Box1[4]", "printf1[7]", "text1[5]", "formPrint1[10]", "main1[5]"},
         "formPrint"},
        // Long names keep 31 characters; the same letters twice get a number; a field
        // without letters or label is named after its place.
        {"FORM.c",
         {std::string(40, 'a'), std::string(35, 'a'), "12", "34"},
         {std::string(31, 'a') + "[41]", std::string(30, 'a') + "1[36]", "field3[3]", "field4[3]"},
         "formPrint"},
        // Functions of the C library that GCC knows as built-ins.
        {"FORM.c",
         {"free", "exit", "malloc", "strlen"},
         {"free1[5]", "exit1[5]", "malloc1[7]", "strlen1[7]"},
         "formPrint"},
        {"A:\\2FORMS.C", {"x"}, {"x[2]"}, "s2formsPrint"},
        {"..\\.c", {"x"}, {"x[2]"}, "screenPrint"},
        {"in put.c", {"x"}, {"x[2]"}, "inputPrint"},
    };
    for (const Case& c : cases) {
        Screen s(c.fileName);
        int col = 0;
        for (const std::string& label : c.labels) {
            s.field(col / 80, col % 80, label);
            col += static_cast<int>(label.size()) + 1;
        }
        const std::string text = cursesFile(s);
        for (const std::string& declaration : c.declarations)
            EXPECT_TRUE(has(text, "\r\nchar " + declaration + ";\r\n"))
                << c.fileName << " " << declaration << "\n"
                << text;
        EXPECT_TRUE(has(text, "\r\nvoid " + std::string(c.printRoutine) + "(void)\r\n{\r\n"))
            << c.printRoutine;
    }
}

TEST(CursesGenerator, TablesHoldOnlyTheGlyphsAndColourPairsTheScreenShows) {
    Screen s("T.c", 0x4F, makeCell(0xB0, 0x17));
    s.paint(0, 0, "\x01\xC4\xC4", 0x9E);  // blinking: the same pair as 0x1E
    s.paint(1, 0, "plain", 0x1E);
    s.paint(2, 0, "\xFF", 0x07);
    s.field(3, 0, "\xDB\xDB");  // a field's own characters are not drawn
    const std::string text = cursesFile(s);
    EXPECT_TRUE(has(text,
                    "[256] = {\r\n\t[0x01] = 0x263A, [0xB0] = 0x2591, [0xC4] = 0x2500, "
                    "[0xFF] = 0x00A0,\r\n};\r\n"))
        << text;
    EXPECT_TRUE(has(text, "[] = {\r\n\t0x17, 0x1E, 0x07, 0x4F,\r\n};\r\n")) << text;
    EXPECT_TRUE(has(text, "\ttCell(&blank, 0x17, 0xB0);\r\n")) << text;
    EXPECT_TRUE(has(text, "\ttPut(0, 0, 0x9E, \"\\001\\304\\304\");\r\n")) << text;

    Screen ascii("T.c", 0);
    ascii.paint(0, 0, "ok", 0x07);
    EXPECT_TRUE(has(cursesFile(ascii), "static const wchar_t tGlyphs[256] = {0};\r\n"));
}

TEST(CursesGenerator, EscapesWhatWouldBreakALiteralAndDrawsCodeZeroAsABlank) {
    Screen s("ESC.c", 0);
    s.paint(0, 0,
            std::string("a\"b\\c?"
                        "?=\0d\x7F\x80"
                        "7",
                        13),
            0x4E);
    const std::string text = generated(writeCursesPrint, s.in);
    EXPECT_TRUE(has(text, "\tescPut(0, 0, 0x4E, \"a\\\"b\\\\c?\\?= d\\177\\2007\");\r\n")) << text;
}

TEST(CursesGenerator, KeepsEveryLineWithinSeventyNineColumnsWithCrLfEnds) {
    Screen s = busyScreen(std::string(60, 'L') + ".c", 0x4F);
    s.field(3, 0, std::string(80, 'W'));
    const std::string text = cursesFile(s);
    EXPECT_TRUE(has(text, ", 0x10,\r\n\t    \"")) << "a long run goes on lines of its own";
    for (const std::string& line : lines(text)) EXPECT_LE(width(line), 79u) << line;
}

TEST(CursesGenerator, ReportsAFailedWrite) {
    Screen s = exampleForm("SCREEN.c");
    EXPECT_TRUE(reportsWriteFailure(writeCursesInput, s.in));
    EXPECT_TRUE(reportsWriteFailure(writeCursesPrint, s.in));
}

}  // namespace
