// Mouse reports in the byte forms terminals send them: X10, SGR (1006) and urxvt (1015).
#include "terminal/mouse_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = MouseReport::Action;

// Runs tables of raw bytes through parseMouseReport: one table pairs each sequence with the
// complete report it must give, the other lists sequences that must give no report. Each entry is
// parsed by a call of its own.
struct ReportCase {
    const char* bytes;
    // Filled as action, button, row, column, modifiers. The row comes before the column although
    // the bytes carry the column first: 2;200;60 becomes row 59, column 199.
    MouseReport report;
};

TEST(MouseReport, EveryFormGivesButtonActionCellAndModifiers) {
    // In X10, 'C' is 67, and 67 - 32 = 35 is 32 for motion plus 3 for no button: a drag with
    // button 0. Byte 0xff gives 255 - 32 - 1 = 222, the furthest cell that form can name.
    const ReportCase cases[] = {
        // X10: the code, the column and the row, each + 32, counted from 1.
        {"\x1b[M !!", {Action::press, 1, 0, 0, 0}},
        {"\x1b[M\"+&", {Action::press, 3, 5, 10, 0}},
        {"\x1b[M#!!", {Action::release, 0, 0, 0, 0}},
        {"\x1b[M@*%", {Action::drag, 1, 4, 9, 0}},
        {"\x1b[MC*%", {Action::drag, 0, 4, 9, 0}},
        {"\x1b[M`+&", {Action::wheel, 1, 5, 10, 0}},
        {"\x1b[Ma+&", {Action::wheel, 2, 5, 10, 0}},
        {"\x1b[M0!!", {Action::press, 1, 0, 0, mouseCtrl}},
        {"\x1b[M \xff\xff", {Action::press, 1, 222, 222, 0}},
        {"\x9bM !!", {Action::press, 1, 0, 0, 0}},
        // SGR: decimal, M for a press or a move, m for a release.
        {"\x1b[<0;10;10M", {Action::press, 1, 9, 9, 0}},
        {"\x1b[<0;10;10m", {Action::release, 1, 9, 9, 0}},
        {"\x1b[<2;200;60M", {Action::press, 3, 59, 199, 0}},
        {"\x1b[<32;7;8M", {Action::drag, 1, 7, 6, 0}},
        {"\x1b[<35;7;8M", {Action::drag, 0, 7, 6, 0}},
        {"\x1b[<64;5;3M", {Action::wheel, 1, 2, 4, 0}},
        {"\x1b[<65;5;3M", {Action::wheel, 2, 2, 4, 0}},
        {"\x1b[<66;5;3M", {Action::wheel, 3, 2, 4, 0}},
        {"\x1b[<4;1;1M", {Action::press, 1, 0, 0, mouseShift}},
        {"\x1b[<28;1;1M", {Action::press, 1, 0, 0, mouseShift | mouseAlt | mouseCtrl}},
        {"\x1b[<128;1;1M", {Action::press, 8, 0, 0, 0}},
        // urxvt: decimal, the code + 32; a release does not say which button.
        {"\x1b[32;10;5M", {Action::press, 1, 4, 9, 0}},
        {"\x1b[35;10;5M", {Action::release, 0, 4, 9, 0}},
        {"\x1b[96;1;1M", {Action::wheel, 1, 0, 0, 0}},
        {"\x1b[64;300;100M", {Action::drag, 1, 99, 299, 0}},
    };
    for (const ReportCase& c : cases) {
        const auto report = parseMouseReport(c.bytes);
        // Ends the test on an unparsed entry, because the comparison below dereferences the
        // optional.
        ASSERT_TRUE(report.has_value()) << ::testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(*report, c.report) << ::testing::PrintToString(std::string(c.bytes));
    }
}

TEST(MouseReport, OtherAndMalformedSequencesAreNoReports) {
    // Near misses: a number too few or too many, column or row 0 (in X10 a space, 32 - 32), a
    // urxvt code below 32, a wrong final byte, a cut sequence.
    for (const char* bytes :
         {"\x1b[<0;10M", "\x1b[<0;0;1M", "\x1b[<0;1;0m", "\x1b[<0;1;1;1M", "\x1b[<a;1;1M",
          "\x1b[<;1;1M", "\x1b[<192;1;1M", "\x1b[<0;999999;1M", "\x1b[<0;10;10x", "\x1b[M !",
          "\x1b[M  !", "\x1b[2;10;5M", "\x1b[1;5M", "\x1bOM", "M !!", ""}) {
        EXPECT_FALSE(parseMouseReport(bytes).has_value())
            << ::testing::PrintToString(std::string(bytes));
    }
}

}  // namespace
