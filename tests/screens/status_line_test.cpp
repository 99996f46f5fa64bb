// The status line: its fields, its three placements and the row it covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace {

using namespace keys;

TEST(StatusLine, FieldsAtStart) {
    Scenario s;
    s.skipTitle();
    s.run();
    EXPECT_EQ(s.text(24, 0, 79),
              "F1-help  file[               ]  [OVRWRT] rc[ 0, 0] chr[20] spc[ ] inc[\x1A] "
              "lin[\xC5]");
    EXPECT_EQ(s.attr(24, 0), 0x07);
    EXPECT_EQ(s.attr(24, 33), 0x0F);
    EXPECT_EQ(s.attr(24, 63), 0x07);  // the blank in its own colour
    EXPECT_EQ(s.attr(24, 70), 0x0F);
    EXPECT_EQ(s.cell(24, 79), 0x0720);  // never written
}

TEST(StatusLine, CursorFieldsFollowEveryKey) {
    Scenario s;
    s.skipTitle().type("AB").keys({down, left});
    s.run();
    EXPECT_EQ(s.text(24, 44, 5), " 1, 1");
    EXPECT_EQ(s.text(24, 55, 2), "20");
    Scenario t;
    t.skipTitle().type("\xB0").keys({left});
    t.run();
    EXPECT_EQ(t.text(24, 55, 2), "b0");
    Scenario u;
    u.skipTitle().type(std::string(79, 'x')).keys({end});
    u.run();
    EXPECT_EQ(u.text(24, 44, 5), "23, 0");
    Scenario v;
    v.skipTitle()
        .type(std::string(79, 'x'))
        .keys({down, down, down, down, down, down, down, down, down, down, down, down});
    v.run();
    EXPECT_EQ(v.text(24, 44, 5), "12,79");
}

TEST(StatusLine, InsAndF4RedrawTheLine) {
    Scenario s;
    s.skipTitle().keys({ins, f4});
    s.run();
    EXPECT_EQ(s.text(24, 33, 6), "INSERT");
    EXPECT_EQ(s.ch(24, 70), 0x19);
}

TEST(StatusLine, PgDnHidesAndBringsBackKeepingTheCoveredRow) {
    // With the line hidden, text typed on row 24 goes to the copy when the line comes
    // back, and shows again when it is hidden again.
    Scenario s;
    s.skipTitle().keys({pgDn});
    s.run();
    EXPECT_EQ(s.text(24, 0, 7), "       ");

    Scenario t;
    t.skipTitle().keys({pgDn}).keys({end}).type("row24").keys({pgDn});
    t.run();
    EXPECT_EQ(t.text(24, 0, 7), "F1-help");
    EXPECT_EQ(t.copyText(24, 0, 5), "row24");
    EXPECT_EQ(t.cursorRow(), 23);  // it was on row 24

    Scenario u;
    u.skipTitle().keys({pgDn}).keys({end}).type("row24").keys({pgDn, pgDn});
    u.run();
    EXPECT_EQ(u.text(24, 0, 5), "row24");
}

TEST(StatusLine, PgUpMovesToTheTopAndPushesTheCursorDown) {
    Scenario s;
    s.skipTitle().type("top").keys({ctrlLeft, pgUp});
    s.run();
    EXPECT_EQ(s.text(0, 0, 7), "F1-help");
    EXPECT_EQ(s.copyText(0, 0, 3), "top");
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.text(24, 0, 3), "   ");  // the bottom row came back from the copy

    Scenario t;  // top, then hidden: row 0 shows the text again
    t.skipTitle().type("top").keys({pgUp, pgUp});
    t.run();
    EXPECT_EQ(t.text(0, 0, 3), "top");
}

TEST(StatusLine, PgUpAndPgDnStepThroughThePlacements) {
    // Each case starts in column 79 so that a move must keep the column.
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int statusRow;  // -1: shown nowhere
        int cursorRow;
    };
    const Case cases[] = {
        {"bottom, PgUp: top, off row 0", {pgUp}, 0, 1},
        {"bottom, PgDn: hidden", {pgDn}, -1, 0},
        {"top, PgUp: hidden, cursor stays", {pgUp, ctrlPgDn, pgUp}, -1, 24},
        {"top, PgDn: bottom, off row 24", {pgUp, ctrlPgDn, pgDn}, 24, 23},
        {"hidden, PgUp: top, off row 0", {pgDn, pgUp}, 0, 1},
        {"hidden, PgDn: bottom, off row 24", {pgDn, ctrlPgDn, pgDn}, 24, 23},
    };
    for (const auto& c : cases) {
        Scenario s;
        s.skipTitle().keys({ctrlRight});
        for (KeyCode k : c.keys) s.keys({k});
        s.run();
        const bool top = s.text(0, 0, 7) == "F1-help";
        const bool bottom = s.text(24, 0, 7) == "F1-help";
        EXPECT_EQ(top, c.statusRow == 0) << c.name;
        EXPECT_EQ(bottom, c.statusRow == 24) << c.name;
        EXPECT_EQ(s.cursorRow(), c.cursorRow) << c.name;
        EXPECT_EQ(s.cursorCol(), 79) << c.name;
    }
}

TEST(StatusLine, EditableRowsFollowThePlacement) {
    Scenario s;  // at the top the editable rows are 1..24
    s.skipTitle().keys({pgUp, home}).type("h").keys({end}).type("e");
    s.run();
    EXPECT_EQ(s.ch(1, 0), 'h');
    EXPECT_EQ(s.ch(24, 0), 'e');
    Scenario t;  // hidden: 0..24
    t.skipTitle().keys({pgDn, end}).type("e").keys({ctrlPgUp}).type("t");
    t.run();
    EXPECT_EQ(t.ch(24, 0), 'e');
    EXPECT_EQ(t.ch(0, 1), 't');
}

TEST(StatusLine, FileNameShowsItsNamePartCutTo15) {
    Scenario s;
    s.skipTitle();
    s.run({"/nonexistent-dir/sub.dir/ABCDEFGHIJKLMNOPQRST.scr"});
    EXPECT_EQ(s.text(24, 14, 15), "ABCDEFGHIJKLMNO");
}

TEST(StatusLine, HiddenLineIgnoresF9) {
    Scenario s;
    s.skipTitle().type("keep").keys({pgDn, f9, del});
    s.run();
    // Del was not taken as the confirmation: it deleted under the cursor instead.
    EXPECT_EQ(s.text(0, 0, 5), "keep ");
    EXPECT_EQ(s.text(24, 0, 5), "     ");
}

TEST(ClearScreen, F9AsksAndAnyOtherKeyCancelsUntyped) {
    Scenario s;
    s.skipTitle().type("keep").keys({f9});
    s.run();
    EXPECT_EQ(s.text(24, 0, 75),
              " Hit the DEL key  TO CONFIRM  \"CLEAR SCREEN\"   (any other key will cancel) ");
    EXPECT_EQ(s.attr(24, 1), 0xCE);

    Scenario t;
    t.skipTitle().type("keep").keys({f9, 'x'});
    t.run();
    EXPECT_EQ(t.text(0, 0, 5), "keep ");
    EXPECT_EQ(t.text(24, 0, 7), "F1-help");
    EXPECT_EQ(t.cursorCol(), 4);
}

TEST(ClearScreen, DelConfirmsAndClearsTheCoveredRowToo) {
    Scenario s;
    s.skipTitle().keys({pgDn, end}).type("low").keys({pgDn, home}).type("keep");
    s.keys({f9, del, pgDn});
    s.run();
    EXPECT_EQ(s.text(0, 0, 4), "    ");
    EXPECT_EQ(s.text(24, 0, 3), "   ");
}

TEST(CommandLine, OverlongNameIsRefusedNotCut) {
    const std::string longName(70, 'n');
    Scenario s;
    s.pause(100);  // the refusal stays two seconds on the status row
    s.run({longName});
    EXPECT_NE(s.rowText(24).find("NAME"), std::string::npos);
    Scenario t;
    t.pause(2500);
    t.run({longName});
    EXPECT_EQ(t.text(24, 14, 15), "               ");  // no name kept
}

}  // namespace
