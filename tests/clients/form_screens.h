// What the tests of the generated form programs (the curses C and the Python) share:
// the designs they draw, the screen a terminal must then show, and the keys that fill
// in a form, run in a tmux pane.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c_pascal_clients.h"
#include "console/cp437_glyphs.h"
#include "tmux_pane.h"

namespace formscreens {

using namespace clients;
using tmuxpane::Pane;
using tmuxpane::Shown;

// Every attribute: one row per background and blink (rows 8-15 blink), each of the 16
// foregrounds as a full block, a letter, a shade and a blank; a row of blanks in each
// background and one of blinking blanks; the two codes that show as blanks without
// being one; the blank Cell a shade in blue, shown between the groups; a heart in the
// last cell.
inline Design coloursDesign(const std::string& fileName) {
    Design d(fileName, makeCell(0xB1, 0x19), 0);
    for (int attr = 0; attr < 256; ++attr) {
        const std::string group = {'\xDB', static_cast<char>('A' + (attr & 15)), '\xB0', ' '};
        d.paint(attr >> 4, (attr & 15) * 5, group, static_cast<std::uint8_t>(attr));
    }
    for (int bg = 0; bg < 8; ++bg) {
        d.paint(17, bg * 10, std::string(9, ' '), static_cast<std::uint8_t>(bg << 4 | 0x0E));
        d.paint(18, bg * 10, std::string(9, ' '), static_cast<std::uint8_t>(0x80 | bg << 4));
    }
    d.paint(20, 0, std::string("\xFF\xFF\0\0", 4), 0x4E);
    d.paint(24, 79, "\x03", 0xFC);
    return d;
}

// Fields only, no other text (so no text-drawing routine is needed), named after
// functions of the C library that GCC also knows as built-ins.
inline Design libraryNamesDesign(const std::string& fileName) {
    Design d(fileName, 0x0720, 0x1F);
    const char* names[] = {"free", "exit", "malloc", "abort", "memcpy", "strlen", "index", "sin"};
    for (int i = 0; i < 8; ++i)
        d.field({i * 2, 4, 8, names[i], "v" + std::to_string(i), "v" + std::to_string(i), ""});
    return d;
}

// The designed screen with each field showing its value: empty, or what was typed.
inline std::vector<Cell> designedScreen(const Design& d, bool typed) {
    std::vector<Cell> screen(&d.cells[0][0], &d.cells[0][0] + screenRows * screenCols);
    for (const Field& f : d.fields) {
        std::string value = typed ? f.shown : f.preset;
        value.resize(static_cast<std::size_t>(f.length), ' ');
        for (int i = 0; i < f.length; ++i)
            screen[static_cast<std::size_t>(f.row * screenCols + f.col + i)] =
                makeCell(static_cast<std::uint8_t>(value[static_cast<std::size_t>(i)]),
                         static_cast<std::uint8_t>(d.inputFieldColor));
    }
    return screen;
}

// How a terminal of 16 or more colours (else 8, with bold for bright) shows a cell.
inline Shown shownOf(Cell cell, bool sixteenColours) {
    constexpr int ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour order to ANSI
    const int fg = cellAttr(cell) & 15;
    Shown s;
    s.glyph = cp437ToUnicode(cellChar(cell));
    s.fg = ansiOf[fg & 7] + (fg >= 8 && sixteenColours ? 8 : 0);
    s.bg = ansiOf[(cellAttr(cell) >> 4) & 7];
    s.bold = fg >= 8 && !sixteenColours;
    s.blink = (cellAttr(cell) & 0x80) != 0;
    return s;
}

inline std::string describe(const Shown& s) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s%s", static_cast<unsigned>(s.glyph),
                  s.fg, s.bg, s.bold ? " bold" : "", s.blink ? " blink" : "",
                  s.other ? " other" : "");
    return text;
}

// The cells that differ, at most 20, one a line; empty when the screens match. Where
// the terminal erases with the background colour, a blank's foreground, boldness and
// blink cannot be seen and are not compared.
inline std::string differences(const std::vector<Cell>& expected, const std::vector<Shown>& shown,
                               bool sixteenColours, bool erases) {
    std::string out;
    int listed = 0;
    for (std::size_t i = 0; i < expected.size() && listed < 20; ++i) {
        const Shown want = shownOf(expected[i], sixteenColours);
        Shown got = shown[i];
        if (erases && want.glyph == U' ' && got.glyph == U' ') {
            got.fg = want.fg;
            got.bold = want.bold;
            got.blink = want.blink;
        }
        if (got == want) continue;
        out += "row " + std::to_string(i / screenCols) + " col " + std::to_string(i % screenCols) +
               ": expected " + describe(want) + ", shown " + describe(got) + "\n";
        ++listed;
    }
    return out;
}

// A design shown in a terminal: the test's name, the design, the TERM and whether
// that terminal has 16 colours or more.
struct Case {
    const char* name;
    Design (*design)(const std::string& fileName);
    const char* term;
    bool sixteenColours;
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

inline std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

inline Design allCharacters(const std::string& name) {
    return allCharactersDesign(name);
}
inline Design form(const std::string& name) {
    return formDesign(name);
}
inline Design busy(const std::string& name) {
    return busyDesign(name);
}

// The designs every form program draws, in the terminals users have (8, 16 and 256
// colours, with and without back-colour erase), and a target's own.
inline std::vector<Case> terminalCases(const std::vector<Case>& own) {
    std::vector<Case> cases = {
        {"AllCharactersTmux", allCharacters, "tmux-256color", true},
        {"AllCharactersXterm", allCharacters, "xterm-256color", true},
        {"ColoursTmux", coloursDesign, "tmux-256color", true},
        {"ColoursXterm", coloursDesign, "xterm-256color", true},
        {"ColoursSixteen", coloursDesign, "xterm-16color", true},
        {"FormTmux", form, "tmux-256color", true},
        {"FormXterm", form, "xterm-256color", true},
        {"FormEightColours", form, "xterm", false},
        {"BusyTmux", busy, "tmux-256color", true},
        {"BusyXterm", busy, "xterm-256color", true},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}

// Runs the built program in the pane: it must show the design with empty fields, then
// with what the design's keys typed, and print the values when it ends.
inline void expectRunsAsDesigned(const Design& d, Pane& pane, const std::string& command,
                                 bool sixteenColours, const std::string& printed) {
    pane.run(command);
    std::string diff;
    auto matches = [&](bool typed) {
        return pane.waitFor([&] {
            diff =
                differences(designedScreen(d, typed), pane.cells(), sixteenColours, pane.watched());
            return diff.empty();
        });
    };
    EXPECT_TRUE(matches(false)) << "before typing:\n" << diff;
    if (d.fields.empty()) {
        pane.type("q");  // the key the program waits for at the end
    } else {
        std::string keys = d.keys();  // Backspace is the key that sends DEL here
        for (char& key : keys)
            if (key == '\b') key = '\x7f';
        keys.pop_back();  // Enter on the last field ends
        pane.type(keys);
        EXPECT_TRUE(matches(true)) << "after typing:\n" << diff;
        pane.type("\r");
    }
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("BEFORE\n" + printed + "EXIT=0\n"), std::string::npos) << text;
}

// Three fields without letters, named after their labels or their place; the keys
// move between them and edit within them. What each field shows at the end, in order.
inline Design editingDesign(const std::string& fileName) {
    Design d(fileName, 0x0720, 0x1F);
    d.paint(2, 2, "Name:", 0x07);
    d.field({2, 8, 10, "", "", "Xob!?", ""});
    d.paint(3, 2, "Home city:", 0x07);
    d.field({3, 13, 8, "", "", "Rom", ""});
    d.field({5, 0, 3, "", "", "zzy", ""});
    return d;
}

// Every editing key, as the terminal of type term sends it; ends on the last field
// before its Enter.
inline std::string editingKeys(const std::string& term) {
    auto key = [&](const char* cap) { return tmuxpane::runCommand("tput -T " + term + " " + cap); };
    return "Bob" + key("kcub1") + key("kcub1") + "X" + key("khome") + key("kdch1") + key("kend") +
           "!" + "\t" + "Rome" + key("kcbt") + "?" + key("kcud1") + key("kcud1") + "zz" +
           key("kcuu1") + "\x7f" + key("kcuf1") + "\t" + "y" + key("khome") + "Q";
}

// Fills the design's fields with the editing keys and Enter: the screen shows the
// values before Enter, the program prints them after it.
// Waits until the program shows its first field in the field colour: keys typed
// before curses has taken the terminal could be lost.
inline bool waitForTheForm(Pane& pane, const Design& d) {
    const Field& f = d.fields.front();
    const Shown want = shownOf(makeCell(' ', static_cast<std::uint8_t>(d.inputFieldColor)), true);
    return pane.waitFor(
        [&] { return pane.cells()[static_cast<std::size_t>(f.row * 80 + f.col)].bg == want.bg; });
}

inline void expectEditing(Pane& pane, const Design& d, const std::string& term,
                          const std::string& printed) {
    ASSERT_TRUE(waitForTheForm(pane, d));
    pane.type(editingKeys(term));
    std::string diff;
    EXPECT_TRUE(pane.waitFor([&] {
        diff = differences(designedScreen(d, true), pane.cells(), true, pane.watched());
        return diff.empty();
    })) << diff;
    pane.type("\r");
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
    EXPECT_NE(pane.text().find("BEFORE\n" + printed + "EXIT=0\n"), std::string::npos)
        << pane.text();
}

// The editor itself in tmux: the menu's choice `key` (its row reading `row`) on a
// screen image of the design, Enter at the name offered; the file written is copied
// into `dir`.
inline void writeFromTheMenu(const Design& d, const std::string& key, const std::string& row,
                             const fs::path& dir) {
    tmuxpane::Pane editor;
    const ScreenBytes bytes = d.bytes();
    const std::string image = fs::path(d.fileName).stem().string() + ".scr";
    writeFile(editor.dir / image,
              std::string(bytes.begin(), bytes.end()) + static_cast<char>(d.inputFieldColor));
    editor.start(image, "tmux-256color");
    ASSERT_TRUE(editor.waitForStatusLine()) << editor.screenText();
    editor.keys("F10");
    ASSERT_TRUE(editor.waitForText(row)) << editor.screenText();
    editor.keys(key);
    ASSERT_TRUE(editor.waitForText("FILE NAME:" + d.fileName)) << editor.screenText();
    editor.keys("Enter");
    ASSERT_TRUE(editor.waitFor([&] { return fs::exists(editor.dir / d.fileName); }));
    editor.quit();
    editor.expectTerminalGivenBack("EXIT=0");
    fs::copy_file(editor.dir / d.fileName, dir / d.fileName);
}

}  // namespace formscreens
