// Generated curses programs built with the system's C compiler and run in tmux under
// the TERMs users have: each must show its screen cell for cell (glyph, colour, blink)
// and print at the end what was typed into its fields.
#include <gtest/gtest.h>

#include "features/codegen/curses_generator.h"
#include "features/codegen/curses_names.h"
#include "features/codegen/form_field_names.h"
#include "form_screens.h"
#include "tool_check.h"

namespace {

using namespace clients;
using namespace formscreens;

// The program's names of the design's fields.
CursesNames namesOf(const Design& d) {
    const ScreenBytes bytes = d.bytes();
    const GeneratorInput in{&bytes, d.inputFieldColor, d.blank, 0, d.fileName};
    return makeCursesNames(d.fileName, formFields(in));
}

// The program's name for each field and what it must print for it at the end.
std::string printedValues(const Design& d) {
    const CursesNames names = namesOf(d);
    std::string text;
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        text += names.fields[i] + "=" + d.fields[i].shown + "\n";
    return text;
}

// A second source file that gives the fields their preset values before main runs, as
// a calling program would before the input part; empty when no field has one.
std::string presetSource(const Design& d) {
    const CursesNames names = namesOf(d);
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

class CursesScreens : public CursesClient, public ::testing::WithParamInterface<Case> {};

TEST_P(CursesScreens, ShowEveryCellAndPrintTheTypedValues) {
    const Case& c = GetParam();
    const Design d = c.design("FORM.c");
    Pane pane(c.term);
    ASSERT_EQ(build(d, pane.dir), "");
    expectRunsAsDesigned(d, pane, "./form", c.sixteenColours, printedValues(d));
}

INSTANTIATE_TEST_SUITE_P(Terminals, CursesScreens,
                         ::testing::ValuesIn(terminalCases({Case{
                             "LibraryNamesTmux", libraryNamesDesign, "tmux-256color", true}})),
                         caseName);

TEST_F(CursesClient, TheKeysMoveBetweenFieldsAndEditWithinThem) {
    for (const char* term : {"tmux-256color", "xterm-256color"}) {
        const Design d = editingDesign("FORM.c");
        Pane pane(term);
        ASSERT_EQ(build(d, pane.dir), "");
        pane.run("./form");
        expectEditing(pane, d, term, "name=Xob!?\nhome_city=Rom\nfield3=zzy\n");
    }
}

// Esc ends at once with exit status 1, printing nothing; the values stay as the
// calling program set them (the field shows its preset again before it ends).
TEST_F(CursesClient, EscEndsWithoutTakingTheTypedValues) {
    Design d("FORM.c", 0x0720, 0x1F);
    d.field({2, 8, 10, "Name", "", "Ann", "Ann"});
    Pane pane("tmux-256color");
    ASSERT_EQ(build(d, pane.dir), "");
    pane.run("./form");
    ASSERT_TRUE(waitForTheForm(pane, d));
    pane.type("Lee\x1b");
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
    EXPECT_NE(pane.text().find("BEFORE\nEXIT=1\n"), std::string::npos) << pane.text();
}

// A program of its own calls the routines, as the documentation shows: the generated
// file built with its main() renamed, a caller that offers a value and prints what
// the input routine returned and left in the variables.
TEST_F(CursesClient, AProgramOfItsOwnCallsTheRoutines) {
    const Design d = editingDesign("FORM.c");
    Pane pane("tmux-256color");
    ASSERT_TRUE(generate(d, pane.dir / "FORM.c", writeCursesInput, writeCursesPrint));
    writeFile(pane.dir / "caller.c",
              "#include <curses.h>\n#include <locale.h>\n#include <stdio.h>\n"
              "#include <string.h>\n"
              "void formStart(void);\nvoid formPrint(void);\nint formInput(void);\n"
              "extern char name[], home_city[], field3[];\n"
              "int main(void)\n{\n\tint done;\n\n\tsetlocale(LC_ALL, \"\");\n"
              "\tinitscr();\n\tstrcpy(name, \"Ann\");\n\tformStart();\n\tformPrint();\n"
              "\tdone = formInput();\n\tendwin();\n"
              "\tprintf(\"%d %s|%s|%s\\n\", done, name, home_city, field3);\n"
              "\treturn 0;\n}\n");
    const fs::path dir = pane.dir;
    ASSERT_TRUE(run("cc " + std::string(compileFlags) + " -Dmain=formDemo -c -o '" +
                        (dir / "FORM.o").string() + "' '" + (dir / "FORM.c").string() + "' && cc " +
                        compileFlags + " -o '" + (dir / "form").string() + "' '" +
                        (dir / "caller.c").string() + "' '" + (dir / "FORM.o").string() +
                        "' -lncursesw",
                    dir / "cc.log"))
        << readFile(dir / "cc.log");
    pane.run("./form");
    ASSERT_TRUE(waitForTheForm(pane, d));
    pane.type("e\tOslo\tq\r");
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
    EXPECT_NE(pane.text().find("BEFORE\n0 Anne|Oslo|q\nEXIT=0\n"), std::string::npos)
        << pane.text();
}

TEST_F(CursesClient, ASmallTerminalGetsAMessageAndNoScreen) {
    const Design d = formDesign("FORM.c");
    Pane pane("tmux-256color");
    ASSERT_EQ(build(d, pane.dir), "");
    pane.run("./form", 24);
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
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
    Pane pane("tmux-256color");
    writeFromTheMenu(d, "5", "5 .. C for curses", pane.dir);
    ASSERT_EQ(build(pane.dir / "FORM.c", d), "");
    expectRunsAsDesigned(d, pane, "./form", true, printedValues(d));
}

}  // namespace
