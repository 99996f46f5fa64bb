// The Python generator's text: its tables, its literals, its line limit and ends, the
// parts it writes with and without fields, write failures. What its programs draw and
// how they edit is tested in tmux (tests/clients).
#include "features/codegen/python_generator.h"

#include <gtest/gtest.h>

#include "golden/target_fixture.h"
#include "text_has.h"

namespace {

using namespace target_test;

std::string pythonFile(const Screen& s) {
    return generatedFile(writePythonInput, writePythonPrint, s.in);
}

TEST(PythonGenerator, TablesOfGlyphsFieldsAndText) {
    Screen s("FORM.py", 0x4F, makeCell(0xB0, 0x17));
    s.paint(0, 0, "\x01\xC4", 0x9E);
    s.paint(1, 0, std::string("a\"b\\c\0d", 7), 0x1E);
    s.paint(2, 0, "Name:", 0x07).field(2, 6, "    ");
    s.field(3, 0, "Name");  // the same name again gets a number
    const std::string text = pythonFile(s);
    EXPECT_TRUE(has(text,
                    "GLYPHS = {\r\n    0x01: \"\\u263a\", 0xB0: \"\\u2591\", 0xC4: "
                    "\"\\u2500\",\r\n}\r\n"))
        << text;
    EXPECT_TRUE(has(text, "FIELD_COLOR = 0x4F\r\n")) << text;
    EXPECT_TRUE(
        has(text, "FIELDS = (\r\n    (\"name\", 2, 6, 4),\r\n    (\"Name1\", 3, 0, 4),\r\n)"))
        << text;
    EXPECT_TRUE(has(text, "BLANK_ATTR = 0x17\r\nBLANK_CHAR = \"\\xb0\"\r\n")) << text;
    EXPECT_TRUE(has(text, "    (0, 0, 0x9E, \"\\x01\\xc4\"),\r\n")) << text;
    EXPECT_TRUE(has(text, "    (1, 0, 0x1E, \"a\\\"b\\\\c d\"),\r\n")) << text;  // code 0: blank
}

TEST(PythonGenerator, WithoutInputColourThePrintPartStandsAlone) {
    Screen s = exampleForm("A:\\FORMS\\SCREEN.py");
    s.in.inputFieldColor = 0;
    const std::string text = generated(writePythonPrint, s.in);
    EXPECT_EQ(text.rfind("\"\"\"SCREEN.py\r\n", 0), 0u) << text;
    EXPECT_TRUE(has(text, "\r\nimport curses\r\n")) << text;
    EXPECT_FALSE(has(text, "FIELDS")) << text;
    EXPECT_TRUE(has(text, "    stdscr.get_wch()\r\n    return {}\r\n")) << text;
}

TEST(PythonGenerator, KeepsEveryLineWithinSeventyNineColumnsWithCrLfEnds) {
    Screen s = busyScreen("BUSY.py", 0x4F);
    const std::string text = pythonFile(s);
    EXPECT_TRUE(has(text, ", 0x10,\r\n     \"")) << "a long run goes on lines of its own";
    for (const std::string& line : lines(text)) EXPECT_LE(width(line), 79u) << line;
}

TEST(PythonGenerator, ReportsAFailedWrite) {
    Screen s = exampleForm("SCREEN.py");
    EXPECT_TRUE(reportsWriteFailure(writePythonInput, s.in));
    EXPECT_TRUE(reportsWriteFailure(writePythonPrint, s.in));
}

}  // namespace
