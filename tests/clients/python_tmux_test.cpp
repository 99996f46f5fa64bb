// Generated Python programs run by Debian's Python 3 in tmux under the TERMs users
// have: each must show its screen cell for cell (glyph, colour, blink), let the user
// fill in its fields and print them at the end, or, imported, return them.
#include <gtest/gtest.h>

#include "features/codegen/python_generator.h"
#include "form_screens.h"
#include "tool_check.h"

namespace {

using namespace clients;
using namespace formscreens;

constexpr const char* python = "/usr/bin/python3";

std::vector<std::string> namesOf(const Design& d) {
    const ScreenBytes bytes = d.bytes();
    return pythonFieldNames(GeneratorInput{&bytes, d.inputFieldColor, d.blank, 0, d.fileName});
}

// What the program prints for the design's fields once they are filled in.
std::string printedValues(const Design& d) {
    const std::vector<std::string> names = namesOf(d);
    std::string text;
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        text += names[i] + "=" + d.fields[i].shown + "\n";
    return text;
}

// A Python string literal of plain ASCII text.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += (c == '"' || c == '\\' ? "\\" : "") + std::string(1, c);
    return out + "\"";
}

// A program that imports the form as a module, runs it with the design's presets and
// prints what run() returned: name=value per field, or None.
std::string callerSource(const Design& d, const std::string& module) {
    const std::vector<std::string> names = namesOf(d);
    std::string preset = "{";
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        if (!d.fields[i].preset.empty())
            preset += quotedText(names[i]) + ": " + quotedText(d.fields[i].preset) + ", ";
    return "import curses\nimport sys\nimport " + module +
           "\n\nvalues = curses.wrapper(lambda stdscr: " + module + ".run(stdscr, " + preset +
           "}))\nif values is None:\n    print(\"None\")\n    sys.exit(1)\n"
           "for name, value in values.items():\n    print(name + \"=\" + value)\n";
}

// Writes the design's program into `dir` as its file name, and the caller beside it.
void writeProgram(const Design& d, const fs::path& dir) {
    ASSERT_TRUE(generate(d, dir / d.fileName, writePythonInput, writePythonPrint));
    const std::string module = fs::path(d.fileName).stem().string();
    writeFile(dir / "caller.py", callerSource(d, module));
}

class PythonClient : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(tmuxpane::tmuxInstalled(),
                        "tmux is not installed: the generated Python programs were not run");
        KELVASTRUM_NEED(fs::exists(python),
                        "no /usr/bin/python3 here: the generated Python programs were not run");
    }
};

class PythonScreens : public PythonClient, public ::testing::WithParamInterface<Case> {};

// Imported and run with the presets, the form shows the design, takes the keys and
// returns the values.
TEST_P(PythonScreens, ShowEveryCellAndReturnTheTypedValues) {
    const Case& c = GetParam();
    const Design d = c.design("FORM.py");
    Pane pane(c.term);
    writeProgram(d, pane.dir);
    expectRunsAsDesigned(d, pane, std::string(python) + " caller.py", c.sixteenColours,
                         printedValues(d));
}

INSTANTIATE_TEST_SUITE_P(Terminals, PythonScreens, ::testing::ValuesIn(terminalCases({})),
                         caseName);

// Run as a program, the form is filled in with every editing key and prints the
// values, named after the fields' labels or places.
TEST_F(PythonClient, TheKeysMoveBetweenFieldsAndEditWithinThem) {
    for (const char* term : {"tmux-256color", "xterm-256color"}) {
        const Design d = editingDesign("FORM.py");
        Pane pane(term);
        writeProgram(d, pane.dir);
        pane.run(std::string(python) + " FORM.py");
        expectEditing(pane, d, term, "name=Xob!?\nhome_city=Rom\nfield3=zzy\n");
    }
}

// Esc: the program ends with 1 and prints nothing; run() returns None.
TEST_F(PythonClient, EscEndsWithoutValues) {
    Design d("FORM.py", 0x0720, 0x1F);
    d.field({2, 8, 10, "Name", "", "Ann", "Ann"});
    for (const char* command : {" FORM.py", " caller.py"}) {
        Pane pane("tmux-256color");
        writeProgram(d, pane.dir);
        pane.run(python + std::string(command));
        ASSERT_TRUE(waitForTheForm(pane, d));
        pane.type("Lee\x1b");
        ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
        const std::string printed = std::string(command) == " FORM.py" ? "" : "None\n";
        EXPECT_NE(pane.text().find("BEFORE\n" + printed + "EXIT=1\n"), std::string::npos)
            << pane.text();
    }
}

TEST_F(PythonClient, ASmallTerminalGetsAMessageAndNoScreen) {
    const Design d = formDesign("FORM.py");
    Pane pane("tmux-256color");
    writeProgram(d, pane.dir);
    pane.run(std::string(python) + " FORM.py", 24);
    ASSERT_TRUE(pane.waitForOutput("EXIT=")) << pane.text();
    EXPECT_NE(pane.text().find("BEFORE\nThis screen needs a terminal of at least 80 columns and "
                               "25 lines.\nEXIT=1\n"),
              std::string::npos)
        << pane.text();
}

// The editor itself in tmux: choice 6 writes FORM.py, which runs as designed.
TEST_F(PythonClient, ChoiceSixInTheRealProgramWritesAProgramThatRuns) {
    const Design d = formDesign("FORM.py");
    Pane pane("tmux-256color");
    writeFromTheMenu(d, "6", "6 .. Python with curses", pane.dir);
    writeFile(pane.dir / "caller.py", callerSource(d, "FORM"));
    expectRunsAsDesigned(d, pane, std::string(python) + " caller.py", true, printedValues(d));
}

}  // namespace
