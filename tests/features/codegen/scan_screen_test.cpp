/*
 * Checks the two scans that split a screen into what the generators write: scanInputFields
 * collects the stretches in the input field colour, and scanDisplayRuns collects the remaining
 * text as runs of one attribute. Each test paints a TestScreen and compares the result with
 * positions and texts worked out by hand. The run tests go through runs(), which copies each run
 * into a RunSeen that can be compared and printed. A field colour of zero means that there are no
 * fields, so both scans are tried with and without one.
 */
#include <gtest/gtest.h>

#include "features/codegen/screen_scans.h"
#include "scan_test_screen.h"

namespace {

// Building from iterators keeps bytes of code 0, which may stand inside a run.
std::string textOf(const DisplayRun& run) {
    return std::string(run.text.begin(), run.text.end());
}

// The defaulted comparison lets a whole vector of runs be checked in one expectation, including
// order and count.
struct RunSeen {
    int row, col;
    std::uint8_t attribute;
    std::string text;
    bool operator==(const RunSeen&) const = default;
};

std::vector<RunSeen> runs(const TestScreen& screen, std::uint16_t inputFieldColor = 0) {
    std::vector<RunSeen> seen;
    for (const DisplayRun& run : scanDisplayRuns(screen.bytes, inputFieldColor, screen.blank)) {
        seen.push_back({run.row, run.col, run.attribute, textOf(run)});
    }
    return seen;
}

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of RunSeen.
// The attribute is cast to int because a uint8_t would print as a character, and std::dec undoes
// the lasting std::hex.
void PrintTo(const RunSeen& run, std::ostream* os) {
    *os << "{" << run.row << "," << run.col << ",0x" << std::hex << int(run.attribute) << std::dec
        << ",\"" << run.text << "\"}";
}

}  // namespace

// A field is a stretch of cells within one row whose whole attribute equals the field colour. Its
// length counts every cell, but its name takes letters only: y2 Z! has length 5 and the name yZ.
TEST(FieldScan, FindsFieldsRowByRowWithTheirLetters) {
    TestScreen screen;
    screen.text(1, 10, "ab", 0x1F).text(1, 12, "-", 0x07).text(1, 13, "c", 0x1F);  // split by one
    // These cells are neighbours in memory, yet the row's end must separate them into two fields.
    screen.text(2, 79, "x", 0x1F).text(3, 0, "y2 Z!", 0x1F);                       // across rows
    screen.text(4, 0, "1 2", 0x1F);                                                // no letters
    screen.text(5, 5, "q", 0x3F);  // another colour: no field
    const std::vector<InputField> fields = scanInputFields(screen.bytes, 0x1F);
    // Stops the test on a wrong count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(fields.size(), 5u);
    const struct {
        int row, col, length;
        const char* name;
    } want[] = {
        {1, 10, 2, "ab"}, {1, 13, 1, "c"}, {2, 79, 1, "x"}, {3, 0, 5, "yZ"}, {4, 0, 3, "variable"}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].row, want[i].row) << i;
        EXPECT_EQ(fields[i].col, want[i].col) << i;
        EXPECT_EQ(fields[i].length, want[i].length) << i;
        EXPECT_EQ(fields[i].name, want[i].name) << i;
    }
}

TEST(FieldScan, AWholeRowIsOneFieldAndColourZeroHasNone) {
    TestScreen screen;
    screen.text(24, 0, std::string(80, 'w'), 0x1F);
    const std::vector<InputField> fields = scanInputFields(screen.bytes, 0x1F);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].length, 80);
    EXPECT_EQ(fields[0].name, std::string(80, 'w'));
    // Attribute 0x00 equals the colour passed next, so this shows that zero switches the scan off
    // and is not matched as a colour.
    screen.text(0, 0, "x", 0x00);
    EXPECT_TRUE(scanInputFields(screen.bytes, 0).empty());
}

// In the second row the blanks fill columns 1 to 10, so b starts a run of its own at column 11 and
// the first run keeps none of them.
TEST(RunScan, NineBlanksStayInsideARunAndTenEndIt) {
    TestScreen screen;
    screen.text(0, 0, "a" + std::string(9, ' ') + "b", 0x07);
    screen.text(1, 0, "a" + std::string(10, ' ') + "b", 0x07);
    EXPECT_EQ(
        runs(screen),
        (std::vector<RunSeen>{{0, 0, 0x07, "a         b"}, {1, 0, 0x07, "a"}, {1, 11, 0x07, "b"}}));
}

// A gap in another attribute ends a run even when it is one cell wide, while a space in the text's
// own attribute stays inside. The field at row 2 is missing from the result because its colour is
// passed to the scan.
TEST(RunScan, AttributeChangesEndRunsAndTrailingBlanksGo) {
    TestScreen screen;
    screen.text(0, 0, "one", 0x1E).text(0, 4, "two", 0x1E);  // a blank cell between
    screen.text(1, 0, "one two", 0x1E);                      // a space in the text's colour
    screen.text(2, 2, "Name:", 0x07).text(2, 8, "field", 0x1F);
    screen.text(3, 0, "ab", 0x07).text(3, 2, "cd", 0x70);
    screen.text(4, 0, std::string("\0x", 2), 0x07);  // a run starting with code 0
    // A cell is blank only if character and attribute both match, so this space has to be drawn.
    screen.text(5, 0, " ", 0x1E);                    // the blank's character, other colour
    screen.text(24, 79, "z", 0x4F);                  // the last cell
    EXPECT_EQ(runs(screen, 0x1F), (std::vector<RunSeen>{{0, 0, 0x1E, "one"},
                                                        {0, 4, 0x1E, "two"},
                                                        {1, 0, 0x1E, "one two"},
                                                        {2, 2, 0x07, "Name:"},
                                                        {3, 0, 0x07, "ab"},
                                                        {3, 2, 0x70, "cd"},
                                                        {4, 0, 0x07, std::string("\0x", 2)},
                                                        {5, 0, 0x1E, " "},
                                                        {24, 79, 0x4F, "z"}}));
}

// The cell with attribute 0x00 appears in both results: a field colour of zero must not make the
// scan skip it.
TEST(RunScan, InputFieldCellsAreSkippedOnlyWhenAColourIsSet) {
    TestScreen screen;
    screen.text(0, 0, "ab", 0x1F).text(0, 2, "cd", 0x07);
    screen.text(1, 0, "e", 0x00);
    EXPECT_EQ(runs(screen, 0x1F), (std::vector<RunSeen>{{0, 2, 0x07, "cd"}, {1, 0, 0x00, "e"}}));
    EXPECT_EQ(runs(screen, 0),
              (std::vector<RunSeen>{{0, 0, 0x1F, "ab"}, {0, 2, 0x07, "cd"}, {1, 0, 0x00, "e"}}));
}

TEST(RunScan, ABlankOfAnotherCharacterIsSkippedAndASpaceIsText) {
    TestScreen screen;
    screen.blank = 0x17B0;
    // Setting the member does not repaint the cells, so the screen is filled again with the new
    // blank.
    screen.fill(screen.blank);
    screen
        .text(0, 0,
              "a\xB0\xB0"
              "b",
              0x17)
        .text(0, 10, " ", 0x07);
    // The two blanks between a and b are fewer than ten and stay in the run as their own
    // character, B0.
    EXPECT_EQ(runs(screen), (std::vector<RunSeen>{{0, 0, 0x17,
                                                   "a\xB0\xB0"
                                                   "b"},
                                                  {0, 10, 0x07, " "}}));
    TestScreen blankOnly;
    EXPECT_TRUE(runs(blankOnly).empty());
}
