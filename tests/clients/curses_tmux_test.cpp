// Generated curses programs built with the system's C compiler and run in tmux under
// the TERMs users have: each must show its screen cell for cell (glyph, colour, blink)
// and print at the end what was typed into its fields.
#include <gtest/gtest.h>

#include "c_pascal_clients.h"
#include "console/cp437_glyphs.h"
#include "curses_pane.h"
#include "features/codegen/curses_generator.h"
#include "features/codegen/curses_names.h"
#include "tool_check.h"

namespace {

using namespace clients;
using cursespane::ProgramPane;
using cursespane::Shown;

// Every attribute: one row per background and blink (rows 8-15 blink), each of the 16
// foregrounds as a full block, a letter, a shade and a blank; a row of blanks in each
// background and one of blinking blanks; the two codes that show as blanks without
// being one; the blank Cell a shade in blue, shown between the groups; a heart in the
// last cell.
Design coloursDesign(const std::string& fileName) {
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
Design libraryNamesDesign(const std::string& fileName) {
    Design d(fileName, 0x0720, 0x1F);
    const char* names[] = {"free", "exit", "malloc", "abort", "memcpy", "strlen", "index", "sin"};
    for (int i = 0; i < 8; ++i)
        d.field({i * 2, 4, 8, names[i], "v" + std::to_string(i), "v" + std::to_string(i), ""});
    return d;
}

// The designed screen with each field showing its value: empty, or what was typed.
std::vector<Cell> designedScreen(const Design& d, bool typed) {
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
Shown shownOf(Cell cell, bool sixteenColours) {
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

std::string describe(const Shown& s) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s%s", static_cast<unsigned>(s.glyph),
                  s.fg, s.bg, s.bold ? " bold" : "", s.blink ? " blink" : "",
                  s.other ? " other" : "");
    return text;
}

// The cells that differ, at most 20, one a line; empty when the screens match. Where
// the terminal erases with the background colour, a blank's foreground, boldness and
// blink cannot be seen and are not compared.
std::string differences(const std::vector<Cell>& expected, const std::vector<Shown>& shown,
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

// The program's name for each field and what it must print for it at the end.
std::string printedValues(const Design& d) {
    const ScreenBytes bytes = d.bytes();
    const CursesNames names =
        makeCursesNames(d.fileName, scanInputFields(bytes, d.inputFieldColor));
    std::string text;
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        text += names.fields[i] + "=" + d.fields[i].shown + "\n";
    return text;
}

// A second source file that gives the fields their preset values before main runs, as
// a calling program would before the input part; empty when no field has one.
std::string presetSource(const Design& d) {
    const CursesNames names =
        makeCursesNames(d.fileName, scanInputFields(d.bytes(), d.inputFieldColor));
    std::string body;
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].preset.empty()) continue;
        body += "extern char " + names.fields[i] + "[];\n";
        body += "static void preset" + std::to_string(i) + "(void) { strcpy(" + names.fields[i] +
                ", \"" + d.fields[i].preset + "\"); }\n";
    }
    if (body.empty()) return "";
    std::string calls;
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].preset.empty()) calls += "    preset" + std::to_string(i) + "();\n";
    return "#include <string.h>\n" + body +
           "__attribute__((constructor)) static void presetFields(void) {\n" + calls + "}\n";
}

inline constexpr const char* compileFlags = "-std=c99 -pedantic -Wall -Wextra -Wshadow -Werror";

// Builds the program `source` as `form` in its folder; the compiler's complaints (and
// the source) when it refuses.
std::string build(const fs::path& source, const Design& d) {
    const fs::path dir = source.parent_path();
    std::string sources = "'" + source.string() + "'";
    const std::string presets = presetSource(d);
    if (!presets.empty()) {
        writeFile(dir / "presets.c", presets);
        sources += " '" + (dir / "presets.c").string() + "'";
    }
    const std::string compile = "cc " + std::string(compileFlags) + " -o '" +
                                (dir / "form").string() + "' " + sources + " -lncursesw";
    if (run(compile, dir / "cc.log")) return "";
    return "cc refused the generated program:\n" + readFile(dir / "cc.log") + readFile(source);
}

// Writes the design's program into `dir` and builds it there.
std::string build(const Design& d, const fs::path& dir) {
    const fs::path source = dir / d.fileName;
    if (!generate(d, source, writeCursesInput, writeCursesPrint)) return "the generator failed";
    return build(source, d);
}

// Whether the C compiler builds a curses program here, asked once.
bool cursesBuilds() {
    static const bool builds = [] {
        TempDir dir("curses-probe");
        writeFile(dir.path() / "probe.c",
                  "#define _XOPEN_SOURCE_EXTENDED 1\n#include <curses.h>\n"
                  "int main(void) { cchar_t c; (void)c; return initscr() == NULL; }\n");
        return run("cc -o '" + (dir.path() / "probe").string() + "' '" +
                       (dir.path() / "probe.c").string() + "' -lncursesw",
                   dir.path() / "cc.log");
    }();
    return builds;
}

class CursesClient : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(tmuxpane::tmuxInstalled(),
                        "tmux is not installed: the generated curses programs were not run");
        KELVASTRUM_NEED(!findTool("cc").empty() && cursesBuilds(),
                        "no C compiler with ncurses here (apt-get install gcc "
                        "libncurses-dev): the generated curses programs were not built");
    }
};

struct Case {
    const char* name;
    Design (*design)(const std::string& fileName);
    const char* term;
    bool sixteenColours;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class CursesScreens : public CursesClient, public ::testing::WithParamInterface<Case> {};

// Runs the built program in the pane: it must show the design with empty fields, then
// with what the design's keys typed, and print the values when it ends.
void expectRunsAsDesigned(const Design& d, ProgramPane& pane, bool sixteenColours) {
    pane.start("./form");
    std::string diff;
    auto matches = [&](bool typed) {
        return pane.waitFor([&] {
            diff =
                differences(designedScreen(d, typed), pane.cells(), sixteenColours, pane.watched());
            return diff.empty();
        });
    };
    EXPECT_TRUE(matches(false)) << "before typing:\n" << diff;
    if (!d.fields.empty()) {
        std::string keys = d.keys();  // Backspace is the key that sends DEL here
        for (char& key : keys)
            if (key == '\b') key = '\x7f';
        pane.type(keys);
        EXPECT_TRUE(matches(true)) << "after typing:\n" << diff;
    }
    pane.type("q");  // the key the program waits for at the end
    ASSERT_TRUE(pane.waitForText("EXIT=")) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("BEFORE\n" + printedValues(d) + "EXIT=0\n"), std::string::npos) << text;
}

TEST_P(CursesScreens, ShowEveryCellAndPrintTheTypedValues) {
    const Case& c = GetParam();
    const Design d = c.design("FORM.c");
    ProgramPane pane(c.term);
    ASSERT_EQ(build(d, pane.dir()), "");
    expectRunsAsDesigned(d, pane, c.sixteenColours);
}

Design allCharacters(const std::string& name) {
    return allCharactersDesign(name);
}
Design form(const std::string& name) {
    return formDesign(name);
}
Design busy(const std::string& name) {
    return busyDesign(name);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, CursesScreens,
    ::testing::Values(Case{"AllCharactersTmux", allCharacters, "tmux-256color", true},
                      Case{"AllCharactersXterm", allCharacters, "xterm-256color", true},
                      Case{"ColoursTmux", coloursDesign, "tmux-256color", true},
                      Case{"ColoursXterm", coloursDesign, "xterm-256color", true},
                      Case{"FormTmux", form, "tmux-256color", true},
                      Case{"FormXterm", form, "xterm-256color", true},
                      Case{"FormEightColours", form, "xterm", false},
                      Case{"BusyTmux", busy, "tmux-256color", true},
                      Case{"BusyXterm", busy, "xterm-256color", true},
                      Case{"LibraryNamesTmux", libraryNamesDesign, "tmux-256color", true}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST_F(CursesClient, ASmallTerminalGetsAMessageAndNoScreen) {
    const Design d = formDesign("FORM.c");
    ProgramPane pane("tmux-256color");
    ASSERT_EQ(build(d, pane.dir()), "");
    pane.start("./form", 24);
    ASSERT_TRUE(pane.waitForText("EXIT=")) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("BEFORE\nThis screen needs a terminal of at least 80 columns and 25 "
                        "lines.\nEXIT=1\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ORDER FORM"), std::string::npos) << text;
}

// The editor itself in tmux: choice 5 on a screen image with fields writes FORM.c,
// which builds and runs as designed.
TEST_F(CursesClient, ChoiceFiveInTheRealProgramWritesAProgramThatRuns) {
    const Design d = formDesign("FORM.c");
    tmuxpane::Pane editor;
    const ScreenBytes bytes = d.bytes();
    writeFile(editor.dir / "FORM.scr",
              std::string(bytes.begin(), bytes.end()) + static_cast<char>(d.inputFieldColor));
    editor.start("FORM.scr", "tmux-256color");
    ASSERT_TRUE(editor.waitForStatusLine()) << editor.screenText();
    editor.keys("F10");
    ASSERT_TRUE(editor.waitForText("5 .. C for curses")) << editor.screenText();
    editor.keys("5");
    ASSERT_TRUE(editor.waitForText("FILE NAME:FORM.c")) << editor.screenText();
    editor.keys("Enter");
    ASSERT_TRUE(editor.waitFor([&] { return fs::exists(editor.dir / "FORM.c"); }));
    editor.quit();
    editor.expectTerminalGivenBack("EXIT=0");

    ProgramPane pane("tmux-256color");
    fs::copy_file(editor.dir / "FORM.c", pane.dir() / "FORM.c");
    ASSERT_EQ(build(pane.dir() / "FORM.c", d), "");
    expectRunsAsDesigned(d, pane, true);
}

}  // namespace
