// Undo and redo as the user sees them: each kind of action undone in one step and
// redone, the refusals, the redo chain, and a paste as one step.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/editor_state.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

using namespace keys;

constexpr KeyCode undoKey = altBackspace;

// Everything an undo is to put back, read off the screen and the state: the display
// (status line included, so its fields are compared too, all but the file name, which
// stays the name the last command used), the row under the status line (kept in the
// copy), the cursor, the blank Cell and the input-field colour.
struct Seen {
    std::string display;
    std::string underStatus;
    int row = 0;
    int col = 0;
    Cell blank = 0;
    std::uint16_t field = 0;
    bool operator==(const Seen&) const = default;
};

Seen seen() {
    Seen s;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (row == 24 && col >= 14 && col <= 28) continue;
            s.display += static_cast<char>(Scenario::ch(row, col));
            s.display += static_cast<char>(Scenario::attr(row, col));
        }
    }
    for (int col = 0; col < screenCols; ++col) {
        const Cell cell = Scenario::copyCell(24, col);
        s.underStatus += static_cast<char>(cellChar(cell));
        s.underStatus += static_cast<char>(cellAttr(cell));
    }
    s.row = Scenario::cursorRow();
    s.col = Scenario::cursorCol();
    s.blank = makeCell(editorState.blankChar, editorState.blankColor);
    s.field = editorState.inputFieldColor;
    return s;
}

// A screen image in a directory of its own: dots in 0x1F everywhere (its most frequent
// cell, so it becomes the blank), a word, and the input-field colour 0x4E.
class ImageFile {
  public:
    ImageFile() {
        char pattern[] = "/tmp/kv-undo-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir = pattern;
        std::string bytes;
        for (int i = 0; i < screenRows * screenCols; ++i) bytes += "\x2E\x1F";
        const std::string word = "LOADED";
        for (std::size_t i = 0; i < word.size(); ++i) bytes[(3 * screenCols + 5 + i) * 2] = word[i];
        bytes += '\x4E';
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    ~ImageFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string path() const { return dir + "/form.scr"; }

  private:
    std::string dir;
};

// Three rows of words, then the cursor at row 1, column 2 (the U of BLUE).
Scenario& words(Scenario& s) {
    s.skipTitle().type("RED GREEN").keys({enter}).type("BLUE").keys({enter}).type("GOLD TAN");
    return s.keys({home, down, right, right});
}

using Keys = std::function<void(Scenario&)>;

struct Action {
    const char* name;
    Keys setUp;   // what comes before the action (not undone)
    Keys change;  // the action
};

const Keys nothing = [](Scenario&) {};

// Each action starts from the words with the cursor on the U of BLUE.
std::vector<Action> actions(const ImageFile& image) {
    return {
        {"typed character", nothing, [](Scenario& s) { s.type("x"); }},
        {"drawing key", nothing, [](Scenario& s) { s.keys({altS}); }},
        {"corner key", nothing, [](Scenario& s) { s.keys({altQ}); }},
        {"insert-mode typing", [](Scenario& s) { s.keys({ins}); },
         [](Scenario& s) { s.type("x"); }},
        {"insert-mode backspace", [](Scenario& s) { s.keys({ins}); },
         [](Scenario& s) { s.keys({backspace}); }},
        {"typing down in insert mode",
         [](Scenario& s) {
             s.keys({ins, f4});
         },
         [](Scenario& s) { s.type("y"); }},
        {"del", nothing, [](Scenario& s) { s.keys({del}); }},
        {"F9 clear", nothing,
         [](Scenario& s) {
             s.keys({f9, del});
         }},
        {"block clear", nothing,
         [](Scenario& s) {
             s.keys({f5, up, right, right, f9, del});
         }},
        {"block paint",
         [](Scenario& s) {
             s.keys({f3, f2}).type("1e\r\r");
         },
         [](Scenario& s) {
             s.keys({f5, down, right, f3});
         }},
        {"block copy", nothing,
         [](Scenario& s) {
             s.keys({f5, right, f7, down, down, right, enter});
         }},
        {"block move across text", nothing,
         [](Scenario& s) {
             s.keys({f5, up, right, right, f8, down, down, down, right, f6});
         }},
        {"blank carried through the screen", nothing,
         [](Scenario& s) {
             s.keys({f3, f6}).type("17\r\r");
         }},
        {"blank character", nothing,
         [](Scenario& s) {
             s.keys({f3, f4}).type("*\r");
         }},
        {"input-field colour", nothing,
         [](Scenario& s) {
             s.keys({f3, f8}).type("1e\r\r");
         }},
        {"screen image read", nothing,
         [&image](Scenario& s) {
             s.keys({f10, 'R'}).type(image.path()).keys({enter});
         }},
        {"paste", nothing, [](Scenario& s) { s.paste("one\rtwo"); }},
    };
}

TEST(Undo, EachKindOfActionIsUndoneAndRedoneInOneStep) {
    const ImageFile image;
    for (const Action& action : actions(image)) {
        auto run = [&action](std::initializer_list<KeyCode> afterwards, bool change = true) {
            Scenario s;
            action.setUp(words(s));
            if (change) action.change(s);
            s.keys(afterwards).run();
            return s;
        };
        run({}, false);
        const Seen before = seen();
        run({});
        const Seen after = seen();
        EXPECT_NE(after, before) << action.name << " changed nothing";

        run({undoKey});
        EXPECT_EQ(seen(), before) << action.name << ", undone";

        Scenario redone = run({undoKey, altN});
        EXPECT_EQ(seen(), after) << action.name << ", redone";
        EXPECT_TRUE(redone.host.beeps.empty()) << action.name;
    }
}

TEST(Undo, RedoByAltShiftBackspaceToo) {
    Scenario s;
    s.skipTitle().type("ab").keys({undoKey, undoKey, altShiftBackspace}).run();
    EXPECT_EQ(Scenario::text(0, 0, 3), "a  ");
    EXPECT_EQ(Scenario::cursorCol(), 1);
}

TEST(Undo, ActionsThatChangeNothingAreNoStep) {
    // Enter, cursor keys, F1, F2, F4, Ins and the status line keys change no cell: the
    // undo after them takes back the typed b.
    Scenario s;
    s.skipTitle().type("ab");
    s.keys({enter, down, f1, esc, f2, f4, f4, f4, f4, ins, ins, pgDn, pgDn, f5, f6, undoKey});
    s.run();
    EXPECT_EQ(Scenario::text(0, 0, 3), "a  ");
    EXPECT_EQ(Scenario::cursorRow(), 0);
    EXPECT_EQ(Scenario::cursorCol(), 1);
    EXPECT_TRUE(s.host.beeps.empty());
}

TEST(Undo, UndoAndRedoWithNothingLeftBeep) {
    Scenario s;
    s.skipTitle().type("ab").keys({undoKey, undoKey, undoKey}).run();
    EXPECT_EQ(Scenario::text(0, 0, 3), "   ");
    EXPECT_EQ(Scenario::cursorCol(), 0);
    ASSERT_EQ(s.host.beeps.size(), 1u);
    EXPECT_EQ(s.host.beeps[0].frequency, 800);
    EXPECT_EQ(s.host.beeps[0].units, 50);

    Scenario t;
    t.skipTitle().type("ab").keys({undoKey, altN, altN}).run();
    EXPECT_EQ(Scenario::text(0, 0, 3), "ab ");
    ASSERT_EQ(t.host.beeps.size(), 1u);
    EXPECT_EQ(t.host.beeps[0].frequency, 800);
}

TEST(Undo, ANewChangeAfterUndoDropsTheRedoChain) {
    Scenario s;
    s.skipTitle().type("abc").keys({undoKey, undoKey}).type("x").keys({altN}).run();
    EXPECT_EQ(Scenario::text(0, 0, 4), "ax  ");
    EXPECT_EQ(s.host.beeps.size(), 1u);

    // A cursor key is no change: the redo chain stays.
    Scenario t;
    t.skipTitle().type("abc").keys({undoKey, left, right, down, altN}).run();
    EXPECT_EQ(Scenario::text(0, 0, 4), "abc ");
    EXPECT_TRUE(t.host.beeps.empty());
}

TEST(Undo, ReadScreenImageThenUndoBringsTheOldScreenBack) {
    const ImageFile image;
    Scenario s;
    s.skipTitle().type("mine").keys({f10, 'R'}).type(image.path()).keys({enter});
    s.run();
    ASSERT_EQ(Scenario::text(3, 5, 6), "LOADED");
    Scenario t;
    t.skipTitle().type("mine").keys({f10, 'R'}).type(image.path()).keys({enter, undoKey});
    t.run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "mine ");
    EXPECT_EQ(Scenario::text(3, 0, 12), std::string(12, ' '));
    EXPECT_EQ(Scenario::attr(3, 5), 0x07);
    EXPECT_EQ(editorState.blankColor, 0x07);
    EXPECT_EQ(editorState.inputFieldColor, 0);
    EXPECT_EQ(Scenario::text(24, 59, 7), "spc[ ] ");
    // The name goes back to the one before the read.
    EXPECT_EQ(std::string(editorState.fileName), "");
}

// Undo and redo across a read put back the name the next save offers and the screen
// image the recovery copy is named after, as they were on that side of the read.
TEST(Undo, UndoAndRedoOfAReadPutBackTheFileTheWorkBelongsTo) {
    TempDir dir;
    dir.enter();
    Bytes first = filledScreen(0x0720);
    first[0] = 'F';
    Bytes other = filledScreen(0x0720);
    other[0] = 'O';
    struct Case {
        const char* name;
        std::vector<KeyCode> steps;  // after typing X and reading other.scr
        const char* offered;         // what S with Enter writes to
        char saved;                  // the first cell it writes
        const char* copy;            // the recovery copy after a further key and a rest
    };
    const Case cases[] = {
        {"undone", {undoKey}, "test.scr", 'X', "test.scr.save"},
        {"undone and redone", {undoKey, altN}, "other.scr", 'O', "other.scr.save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("test.scr", first);
        dir.write("other.scr", other);
        auto readOther = [&](Scenario& s) {
            s.type("X").keys({f10, 'R'}).type("other.scr").keys({enter});
            for (KeyCode key : c.steps) s.keys({key});
        };
        Scenario rested;  // ends without a rescue, as a kill would
        readOther(rested);
        rested.keys({end}).type("z").pause(2100);
        rested.run({"test"});
        EXPECT_TRUE(dir.exists(c.copy));
        std::filesystem::remove(dir.file(c.copy));
        Scenario s;
        readOther(s);
        s.keys({f10, 'S', enter, 'E'});
        s.run({"test"});
        EXPECT_EQ(s.text(24, 14, int(std::strlen(c.offered)) + 1), c.offered + std::string(" "));
        const Bytes saved = dir.read(c.offered);
        ASSERT_EQ(saved.size(), 4000u);
        EXPECT_EQ(saved[0], c.saved);
        EXPECT_EQ(dir.read(c.offered == std::string("test.scr") ? "other.scr" : "test.scr"),
                  c.offered == std::string("test.scr") ? other : first);
        for (const std::string& name : dir.names()) EXPECT_FALSE(name.ends_with(".save")) << name;
    }
}

TEST(Undo, MovedBlockCarriedAcrossTextIsUndoneInOneStep) {
    // RED is moved down over BLUE and GOLD and dropped on row 3; one undo brings all
    // three words back and the next takes back the last typed word.
    Scenario s;
    s.skipTitle().type("RED").keys({enter}).type("BLUE").keys({enter}).type("GOLD");
    s.keys({home, f5, right, right, f8, down, down, down, enter, undoKey});
    s.run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "RED  ");
    EXPECT_EQ(Scenario::text(1, 0, 5), "BLUE ");
    EXPECT_EQ(Scenario::text(2, 0, 5), "GOLD ");
    EXPECT_EQ(Scenario::text(3, 0, 5), "     ");
    EXPECT_EQ(Scenario::cursorRow(), 0);
    EXPECT_EQ(Scenario::cursorCol(), 0);
    EXPECT_EQ(Scenario::text(24, 33, 6), "OVRWRT");
}

TEST(Undo, CellsUnderTheStatusLineComeBackThere) {
    // x is typed on row 0, then the status line covers row 0: the undo puts the blank
    // back under it, and moving the line away shows it.
    Scenario s;
    s.skipTitle().type("x").keys({pgUp, undoKey, pgDn}).run();
    EXPECT_EQ(editorState.statusRow, 24);
    EXPECT_EQ(Scenario::text(0, 0, 2), "  ");
    EXPECT_EQ(Scenario::text(24, 0, 7), "F1-help");
}

TEST(Undo, APasteIsOneStepAndEachPasteItsOwn) {
    Scenario s;
    s.skipTitle().type("ab").paste("cd\ref").paste("gh").keys({undoKey}).run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "abcd ");
    EXPECT_EQ(Scenario::text(1, 0, 3), "ef ");
    Scenario t;
    t.skipTitle().type("ab").paste("cd\ref").paste("gh").keys({undoKey, undoKey}).run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "ab   ");
    EXPECT_EQ(Scenario::text(1, 0, 3), "   ");
    EXPECT_EQ(Scenario::cursorCol(), 2);
    Scenario u;
    u.skipTitle().type("ab").paste("cd\ref").keys({undoKey, altN}).run();
    EXPECT_EQ(Scenario::text(0, 0, 5), "abcd ");
    EXPECT_EQ(Scenario::text(1, 0, 3), "ef ");
    EXPECT_EQ(Scenario::cursorRow(), 1);
    EXPECT_EQ(Scenario::cursorCol(), 2);
}

TEST(Undo, APasteThatBeginsWithoutAChangeDoesNotJoinTheStepBeforeIt) {
    Scenario s;
    s.skipTitle().type("x").keys({keys::left}).paste("\rab").keys({undoKey}).run();
    EXPECT_EQ(Scenario::text(0, 0, 2), "x ");
    EXPECT_EQ(Scenario::text(1, 0, 2), "  ");
    EXPECT_EQ(Scenario::cursorRow(), 1);
    EXPECT_EQ(Scenario::cursorCol(), 0);
}

TEST(Undo, AKeyTypedBetweenPastesIsAStepOfItsOwn) {
    Scenario s;
    s.skipTitle().paste("ab").type("c").paste("de").keys({undoKey, undoKey}).run();
    EXPECT_EQ(Scenario::text(0, 0, 6), "ab    ");
}

}  // namespace
