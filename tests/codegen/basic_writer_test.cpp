/*
 * Builds a small screen in memory, runs the BASIC writers over it and compares the captured text
 * with the expected program lines. The input subroutine comes first, then the print subroutine,
 * which leaves out the cells in the input colour.
 */
#include <gtest/gtest.h>

#include "codegen/basic_generator.h"
#include "codegen/generate_source.h"
#include "codegen/generator_settings.h"
#include "scan_test_screen.h"

namespace {

// The BASIC file for a screen, with the settings' start values unless given.
std::string basicFile(const TestScreen& screen, std::uint16_t inputFieldColor, int inputLine = 8000,
                      int printLine = 9000) {
    // Settings are global, so the reset must precede the two assignments or it would undo them.
    resetGeneratorSettings();
    generatorSettings.inputLine = inputLine;
    generatorSettings.printLine = printLine;
    const GeneratorInput in = screen.input(inputFieldColor);
    return captured([&](std::FILE* out) {
        // Colour 0 means no input fields, so only the print subroutine is written.
        if (inputFieldColor != 0) {
            EXPECT_TRUE(writeBasicInput(out, in));
        }
        EXPECT_TRUE(writeBasicPrint(out, in));
    });
}

// Trailing blanks in `firstField` count, as they set the field's width.
TestScreen customerEntry(const std::string& firstField) {
    TestScreen screen;
    screen.text(0, 30, "CUSTOMER ENTRY", 0x0F);
    screen.text(2, 2, "Name:", 0x07).text(2, 8, firstField, 0x1F);
    screen.text(3, 2, "City:", 0x07).text(3, 8, "City      ", 0x1F);
    return screen;
}

}  // namespace

TEST(BasicWriter, WritesTheCustomerEntryFormLineForLine) {
    // Positions become 1-based: row 2, column 8 gives LOCATE 3, 9. Twelve cells give two
    // backslashes around ten spaces.
    EXPECT_EQ(
        basicFile(customerEntry("Client      "), 0x1F),
        crlf({"8000 REM   Kelvastrum (input subroutine)", "8010 COLOR 15,1",
              "8020 LOCATE  3, 9 : PRINT USING \"\\          \\\";Client$",
              "8030 LOCATE  4, 9 : PRINT USING \"\\        \\\";City$",
              "8040 LOCATE  3, 9 : INPUT; \"\",Client$", "8050 LOCATE  4, 9 : INPUT; \"\",City$",
              "8060 RETURN", "9000 REM   Kelvastrum (print subroutine)", "9010 COLOR 15,0",
              "9020 LOCATE  1,31 : PRINT \"CUSTOMER ENTRY\";", "9030 COLOR 7,0",
              "9040 LOCATE  3, 3 : PRINT \"Name:\";", "9050 LOCATE  4, 3 : PRINT \"City:\";",
              "9060 RETURN"}));
}

TEST(BasicWriter, AFieldNamedLikeAKeywordGetsANumber) {
    const std::string file = basicFile(customerEntry("Name        "), 0x1F);
    EXPECT_NE(file.find("8020 LOCATE  3, 9 : PRINT USING \"\\          \\\";Name1$\r\n"),
              std::string::npos);
    // INPUT must use the same renamed variable as PRINT USING.
    EXPECT_NE(file.find("8040 LOCATE  3, 9 : INPUT; \"\",Name1$\r\n"), std::string::npos);
}
