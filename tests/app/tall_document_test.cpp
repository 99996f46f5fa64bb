// Documents taller than the screen: the view of 25 rows scrolls at the edges of the
// editable rows, pages and jumps with the Alt keys, and every row is edited, cleared,
// carried to, exported and undone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/recovery_copy_format.h"
#include "features/files/document_file.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

using namespace keys;

// BinaryText of rows rows: row r begins "row r" (two digits at least), the rest blank.
Bytes tallArt(int rows) {
    // A cell is two bytes, the character and then its colour, so each row takes 160 bytes and 60
    // rows take 9600. The file holds nothing but the cells.
    Bytes art;
    for (int row = 0; row < rows; ++row) {
        char label[16];
        std::snprintf(label, sizeof label, "row %02d", row);
        const std::string text = label;
        for (int col = 0; col < 80; ++col) {
            art.push_back(col < int(text.size()) ? std::uint8_t(text[col]) : ' ');
            art.push_back(0x07);
        }
    }
    return art;
}

std::vector<KeyCode> times(int n, KeyCode key) {
    return std::vector<KeyCode>(std::size_t(n), key);
}

// Joins key lists left to right. The first list is taken by value, so the sum is built in the copy
// and neither operand changes: times(24, down) + times(23, up) is 47 keys, the downs first.
std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<KeyCode> typed(const std::string& text) {
    return std::vector<KeyCode>(text.begin(), text.end());
}

// Scenario::keys takes a braced list, which a vector does not convert to, so the keys are queued
// one at a time and in order.
Scenario& press(Scenario& s, const std::vector<KeyCode>& list) {
    for (KeyCode key : list) s.keys({key});
    return s;
}

// The lines of a text export.
std::vector<std::string> linesOf(const Bytes& file) {
    std::vector<std::string> lines;
    std::string text(file.begin(), file.end());
    // A line counts only once its "\r\n" is found; text after the last one is dropped. Two line
    // ends in a row give an empty string, so a blank line still counts towards the number of rows.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Each test gets its own directory holding a fresh 60-row tall.bin. The arithmetic in these tests
// rests on that height: 25 rows are on view, so the view's top row can be at most 60 - 25 = 35.
class TallDocument : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.enter();
        dir.write("tall.bin", tallArt(60));
    }
    // Runs the keys on the 60-row file; then T exports every row to tall.TXT and the
    // menu closes.
    Scenario& open(Scenario& s, const std::vector<KeyCode>& list, bool exportAfter = false) {
        // Keys are queued first and played by run, so the export keys have to follow the test's
        // own keys. F10 opens the menu, T with Enter accepts the offered name and E leaves the
        // menu.
        press(s, list);
        if (exportAfter) s.keys({f10, 'T', enter, 'E'});
        s.run({"tall.bin"});
        return s;
    }
    // Reads what the last run wrote, so it has meaning only after open was called with exportAfter
    // set.
    std::vector<std::string> exported() const { return linesOf(dir.read("tall.TXT")); }
    TempDir dir;
};

TEST_F(TallDocument, TheViewScrollsAtTheEdgesPagesAndJumps) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* rowOne;  // what display row 1 shows: editable in every placement
        int cursorRow;
        const char* rowField;  // the status line's rc field: document row, column
    };
    // With the status line on display row 24 the cursor stays on display rows 0 to 23, and the
    // document row is the view's top plus the display row. After 24 downs that is row 24 on
    // display row 23, so the top is 1 and display row 1 shows "row 02". Alt-PgDn moves the top by
    // 24, stopping at 35, where row 59 lies under the status line and the cursor can reach row 58.
    const Case cases[] = {
        {"opened", {}, "row 01", 0, " 0, 0"},
        {"to the last editable row", times(23, down), "row 01", 23, "23, 0"},
        {"one past it", times(24, down), "row 02", 23, "24, 0"},
        {"back to the first row", times(24, down) + times(23, up), "row 02", 0, " 1, 0"},
        {"one above it", times(24, down) + times(24, up), "row 01", 0, " 0, 0"},
        {"Up on row 0", {up}, "row 01", 0, " 0, 0"},
        {"Enter", times(30, enter), "row 08", 23, "30, 0"},
        {"typed downwards", std::vector<KeyCode>{f4} + times(30, 'x'), "xow 08", 23, "30, 0"},
        {"line drawn upwards",
         times(30, enter) + std::vector<KeyCode>{f4, f4, f4} + times(26, alt1), "\xB3ow 05", 0,
         " 4, 0"},
        {"a page down", {right, altPgDn}, "row 25", 0, "24, 1"},
        {"pages to the end", times(3, altPgDn), "row 36", 23, "58, 0"},
        {"a page up from the end", {altEnd, altPgUp}, "row 12", 23, "34, 0"},
        {"a page up at the top", {down, down, altPgUp}, "row 01", 0, " 0, 0"},
        {"the end", {altEnd}, "row 36", 23, "58, 0"},
        {"no row past the end", {altEnd, down, enter}, "row 36", 23, "58, 0"},
        {"the end, then the top", {altEnd, right, altHome}, "row 01", 0, " 0, 0"},
        {"the end without a status line", {pgDn, altEnd}, "row 36", 24, nullptr},
        {"status line on top", {pgUp, altEnd, up}, "row 36", 23, nullptr},
        {"help, and back", {altPgDn, f1, esc}, "row 25", 0, "24, 0"},
        {"the F3 panel, and back", {altPgDn, f3, esc}, "row 25", 0, "24, 0"},
        {"the menu, and back", {altPgDn, f10, 'E'}, "row 25", 0, "24, 0"},
        {"the listing, and back", {altPgDn, f10, 'D', enter, esc, 'E'}, "row 25", 0, "24, 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        open(s, c.keys);
        EXPECT_EQ(s.text(1, 0, 6), c.rowOne);
        EXPECT_EQ(s.cursorRow(), c.cursorRow);
        // The two cases with nullptr have hidden the status line or moved it to the top, so
        // columns 44 to 48 of display row 24 hold document text there instead of the row and
        // column.
        if (c.rowField != nullptr) {
            EXPECT_EQ(s.text(24, 44, 5), c.rowField);
        }
        // Moves refused at either end of the document, such as Up on row 0 or Down after Alt-End,
        // are silent.
        EXPECT_TRUE(s.host.beeps.empty());
    }
}

TEST_F(TallDocument, EveryRowIsExportedWithTheEditWhereItWasMade) {
    Scenario s;
    // Alt-End puts the cursor on row 58 and eight ups bring it to row 50, where X overwrites the r
    // of the label.
    open(s, std::vector<KeyCode>{altEnd} + times(8, up) + std::vector<KeyCode>{'X'}, true);
    const std::vector<std::string> lines = exported();
    ASSERT_EQ(lines.size(), 60u);
    for (int row = 0; row < 60; ++row) {
        char label[16];
        std::snprintf(label, sizeof label, row == 50 ? "Xow %02d" : "row %02d", row);
        EXPECT_EQ(lines[std::size_t(row)].substr(0, 6), label) << "row " << row;
    }
}

TEST_F(TallDocument, UndoAndRedoBringTheViewToTheChange) {
    // The closing Alt-Home takes row 50 off view, so the undo has to scroll to reach its change.
    const std::vector<KeyCode> editRow50 =
        std::vector<KeyCode>{altEnd} + times(8, up) + std::vector<KeyCode>{'X', altHome};
    Scenario undone;
    open(undone, editRow50 + std::vector<KeyCode>{altBackspace});
    // Row 50 on display row 15 means the top is 35 again, the view in which the X was typed. The
    // undo leaves the cursor where it was before the key, at column 0; the redo below leaves it
    // after the key, at column 1.
    EXPECT_EQ(undone.text(15, 0, 6), "row 50");
    EXPECT_EQ(undone.cursorRow(), 15);
    EXPECT_EQ(undone.text(24, 44, 5), "50, 0");

    Scenario redone;
    open(redone, editRow50 + std::vector<KeyCode>{altBackspace, altHome, altN});
    EXPECT_EQ(redone.text(15, 0, 6), "Xow 50");
    EXPECT_EQ(redone.text(24, 44, 5), "50, 1");
}

// Each action changes rows off view (or the height); after a first key, so that the
// undo history has read the work before. One undo brings every row back, a redo the
// change again.
TEST_F(TallDocument, ChangesOffViewAreUndoneAndRedoneOnEveryRow) {
    struct Case {
        const char* name;
        std::vector<KeyCode> change;
    };
    const Case cases[] = {
        {"the blank changed", {f3, f4, '.', enter}},
        {"cleared", {f9, del}},
        {"a row taken off the end", {altDel}},
        {"a row added", {altIns}},
        {"typed on a row scrolled to, then back to the top",
         times(30, down) + std::vector{KeyCode{'X'}, altHome}},
        {"another tall file read",
         std::vector<KeyCode>{f10, 'R'} + typed("short.bin") + std::vector{enter}},
        // The undo put back rows off view that the clear then changes again.
        {"the blank changed and undone, then cleared", {f3, f4, '.', enter, altBackspace, f9, del}},
    };
    Bytes shorter = tallArt(40);
    // Row labels alone would match those of tall.bin, so the first letter is changed to make each
    // of the 40 rows differ from its counterpart.
    for (std::size_t at = 0; at < shorter.size(); at += 160) shorter[at] = 'R';  // "Row 00"
    dir.write("short.bin", shorter);
    // Every row as exported after the keys; a read file names the export after itself.
    auto rowsAfter = [this](const std::vector<KeyCode>& list) {
        // Both exports are removed first because the choice below goes by which file exists. A
        // short.TXT left from an earlier run would be read in place of the tall.TXT written once
        // the read has been undone.
        for (const char* name : {"tall.TXT", "short.TXT"}) std::filesystem::remove(dir.file(name));
        Scenario s;
        open(s, list, true);
        return linesOf(dir.read(dir.exists("short.TXT") ? "short.TXT" : "tall.TXT"));
    };
    const std::vector<std::string> original = rowsAfter({});
    ASSERT_EQ(original.size(), 60u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cursor key serves as the first key without becoming an undo step, so the single undo
        // below still meets the change itself.
        const std::vector<KeyCode> change = std::vector<KeyCode>{right} + c.change;
        const std::vector<std::string> after = rowsAfter(change);
        // If the change did nothing, the undo and redo comparisons below would pass without
        // testing anything.
        EXPECT_NE(after, original);
        EXPECT_EQ(rowsAfter(change + std::vector<KeyCode>{altBackspace}), original);
        EXPECT_EQ(rowsAfter(change + std::vector<KeyCode>{altBackspace, altN}), after);
    }
}

TEST_F(TallDocument, ClearAndTheBlankChangeReachEveryRow) {
    Scenario cleared;
    open(cleared, {f9, del, altEnd}, true);
    for (const std::string& line : exported()) EXPECT_EQ(line, std::string(80, ' '));

    // The new blank '.' replaces the old blank, the space, on every row.
    Scenario dotted;
    open(dotted, {f3, f4, '.', enter, altEnd}, true);
    const std::vector<std::string> lines = exported();
    ASSERT_EQ(lines.size(), 60u);
    // The space inside the label is a blank cell like the rest, so it turns into a dot too: 6
    // characters and 74 dots make up the 80 columns.
    EXPECT_EQ(lines[59], "row.59" + std::string(74, '.'));
    EXPECT_EQ(dotted.text(0, 0, 8), "row.35..");
}

TEST_F(TallDocument, ACarriedBlockScrollsTheViewAndLandsOnAnyRow) {
    struct Case {
        KeyCode carry;
        const char* row0;  // what document row 0 holds afterwards
    };
    // F7 carries a copy and leaves row 0 as it was; F8 moves the block, so its six cells on row 0
    // become blank.
    for (const Case& c : {Case{f7, "row 00"}, Case{f8, "      "}}) {
        SCOPED_TRACE(c.row0);
        Scenario s;
        open(s,
             std::vector<KeyCode>{f5, right, right, right, right, right, c.carry} +
                 times(40, down) + std::vector<KeyCode>{enter},
             true);
        // The block starts at column 0 and five rights widen it to the six cells of "row 00".
        // Forty downs take it to row 40 on display row 23, so the top is 17 and display row 22
        // shows row 39.
        EXPECT_EQ(s.text(23, 0, 6), "row 00");  // the block, on the last editable row
        EXPECT_EQ(s.text(22, 0, 6), "row 39");
        EXPECT_EQ(s.text(24, 44, 5), "40, 5");
        const std::vector<std::string> lines = exported();
        ASSERT_EQ(lines.size(), 60u);
        EXPECT_EQ(lines[0].substr(0, 6), c.row0);
        EXPECT_EQ(lines[40].substr(0, 6), "row 00");
        // The block passed over row 39 on its way, and the row must have its own text back once
        // the block has moved on.
        EXPECT_EQ(lines[39].substr(0, 6), "row 39");
        EXPECT_EQ(lines[41].substr(0, 6), "row 41");
    }
}

TEST_F(TallDocument, GenerationAndTheScreenImageTakeTheRowsOnViewAndSaySo) {
    Scenario generated;
    open(generated, {altPgDn, f10, '1', enter});
    // One page down puts the top at 24, and 25 rows from there end at 48. Row 48 is under the
    // status line but still counts as on view, so the checks below look for both end rows and for
    // the absence of their neighbours 23 and 49.
    const std::string said = "ROWS 24-48 ON VIEW GENERATED IN  \"tall.C\"";
    EXPECT_EQ(generated.text(24, 0, int(said.size())), said);
    const Bytes source = dir.read("tall.C");
    const std::string text(source.begin(), source.end());
    EXPECT_NE(text.find("row 24"), std::string::npos);
    EXPECT_NE(text.find("row 48"), std::string::npos);
    EXPECT_EQ(text.find("row 23"), std::string::npos);
    EXPECT_EQ(text.find("row 49"), std::string::npos);

    Scenario saved;
    saved.keys({altPgDn, f10, 'S'}).type("view.scr").keys({enter});
    saved.run({"tall.bin"});
    const std::string savedSaid = "ONLY THE 25 ROWS ON VIEW SAVED IN  \"view.scr\"";
    EXPECT_EQ(saved.text(24, 0, int(savedSaid.size())), savedSaid);
    const Bytes image = dir.read("view.scr");
    ASSERT_EQ(image.size(), 4000u);
    // '\a' is the byte 7, the colour tallArt gives each cell, so these 12 bytes are the six cells
    // of "row 24", the first row on view.
    EXPECT_EQ(std::string(image.begin(), image.begin() + 12), "r\ao\aw\a \a2\a4\a");
}

TEST_F(TallDocument, TheRecoveryCopyHoldsEveryRowAndRestoresWhole) {
    Scenario edited;
    press(edited, std::vector<KeyCode>{altEnd} + times(8, up) + std::vector<KeyCode>{'X'});
    // No save is asked for; the copy is written while the program rests waiting for a key.
    edited.pause(2100).run({"tall.bin"});
    const Bytes copy = dir.read("tall.bin.save");
    const LoadedDocument read = readDocument(copy, "tall.bin.save");
    ASSERT_EQ(read.document.rows(), 60);
    EXPECT_EQ(read.document.cellAt(50, 0), makeCell('X', 0x07));
    // Row 59 was under the status line when the copy was written, so this shows that the copy took
    // the document's text and not the status line's.
    EXPECT_EQ(read.document.cellAt(59, 4), makeCell('5', 0x07));

    Scenario restored;
    // The copy left by the first run makes this one begin with a question, which 'r' answers by
    // restoring; Alt-End then reaches the editor.
    restored.keys({'r', altEnd}).run({"tall.bin"});
    EXPECT_EQ(restored.text(15, 0, 6), "Xow 50");
    // Display row 24 shows the status line here, so the row beneath it is read from the kept copy.
    EXPECT_EQ(restored.copyText(24, 0, 6), "row 59");
}

TEST(RecoveryCopyFormat, ATallDocumentAndItsInputFieldColourComeBack) {
    Document document = Document::filled(40, 0x1F41);
    document.setCellAt(39, 79, 0x4E1A);  // codes an ANSI file could not hold as glyphs
    document.setCellAt(0, 0, 0x071B);
    ScreenBytes view = document.screenAt(10, 0);
    // The view now differs from the document's own row 10, so the result shows which of the two
    // the encoder used.
    view[0] = 'V';  // the rows on view as the user has them
    struct Case {
        std::uint16_t field;
        int rows;
    };
    for (const Case c : {Case{0x1F, 40}, Case{0, 40}, Case{0x2A, 25}}) {
        Document work = document;
        // At 25 rows the view covers the whole document, so the top has to be 0; at 40 rows it
        // covers rows 10 to 34.
        work.resize(c.rows, 0);
        const WorkBytes bytes = encodeRecoveryCopy(work, c.rows > 25 ? 10 : 0, view, c.field);
        Document back;
        // Starts at a value none of the cases uses, so that a decoded colour of 0 is known to have
        // been written.
        std::uint16_t field = 0xFFFF;
        ASSERT_TRUE(
            decodeRecoveryCopy(Bytes(bytes.bytes, bytes.bytes + bytes.length), back, field));
        // The view is laid over the expected document only after encoding, so the encoder had to
        // merge it by itself.
        work.putScreenAt(c.rows > 25 ? 10 : 0, view);
        EXPECT_EQ(back.bytes, work.bytes) << c.rows;
        EXPECT_EQ(field, c.field);
        if (c.rows == 25) {
            EXPECT_EQ(bytes.length, 4000u + (c.field != 0 ? 1 : 0));  // a screen image
        }
    }
}

TEST(TallerDocument, AltInsAndAltDelChangeTheHeightInBlankRows) {
    // Two rows added at the end; 'a' typed on the last of them.
    const std::vector<KeyCode> grown =
        std::vector<KeyCode>{altIns, altIns} + times(25, down) + std::vector<KeyCode>{'a'};
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* rowField;
        Cell underStatusLine;  // column 0 of the row the status line covers
        std::size_t beeps;
    };
    // Growing gives 27 rows, 0 to 26. The a goes on row 25, which puts the top at 2 and blank row
    // 26 under the status line. One Alt-Del leaves 26 rows and a top of 1, so the a itself is now
    // covered. Of three Alt-Dels the first two reach 25 rows and the third is refused with a beep.
    const Case cases[] = {
        {"grown", grown, "25, 1", 0x0720, 0},
        {"a row shorter: the view moves up", grown + std::vector<KeyCode>{altDel}, "24, 1", 0x0761,
         0},
        {"back to 25 rows, and no shorter", grown + times(3, altDel), "23, 1", 0x0720, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.skipTitle();
        press(s, c.keys).run();
        EXPECT_EQ(s.text(24, 44, 5), c.rowField);
        EXPECT_EQ(s.copyCell(24, 0), c.underStatusLine);
        EXPECT_EQ(s.host.beeps.size(), c.beeps);
    }
}

TEST(TallerDocument, TheRowFieldWidensPastAHundredRows) {
    TempDir dir;
    dir.enter();
    dir.write("hundred.bin", tallArt(100));
    dir.write("more.bin", tallArt(120));
    Scenario hundred;
    hundred.keys({altEnd}).run({"hundred.bin"});
    // With 100 rows the cursor gets no further than row 98, so two digits still do and the field
    // keeps its usual columns, with a space on either side.
    EXPECT_EQ(hundred.text(24, 40, 11), " rc[98, 0] ");
    Scenario more;
    more.keys({altEnd}).run({"more.bin"});
    // Row 118 needs more room: the label moves one column left and the closing bracket one column
    // right, using up both spaces, while the neighbouring fields stay in place.
    EXPECT_EQ(more.text(24, 39, 13), "]rc[ 118, 0]c");
    EXPECT_EQ(more.attr(24, 40), 0x07);
    // Column 43 held the bracket in the narrow form and now belongs to the number, so it must have
    // the number's colour, while column 40 has the label's.
    EXPECT_EQ(more.attr(24, 43), 0x0F);
}

}  // namespace
