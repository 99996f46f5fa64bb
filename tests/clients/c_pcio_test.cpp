// Generated C compiled with gcc as K&R-era C against a PCIO stand-in that records what
// is drawn: the screen left behind must be the designed one, cell for cell.
#include <gtest/gtest.h>

#include "c_pascal_clients.h"
#include "features/codegen/c_generator.h"
#include "features/codegen/c_names.h"
#include "tool_check.h"

namespace {

using namespace clients;

// What PCIO cannot draw: code 0 goes out as the blank it looks like; a line feed and
// the bottom-right cell (writing it scrolls) are left as the clear made them: the blank
// character everywhere but in that last cell, which keeps scr_clr's space.
std::optional<Cell> pcioRule(int row, int col, Cell designed, Cell blank) {
    const Cell space = makeCell(' ', cellAttr(blank));
    const std::uint8_t b = cellChar(blank);
    const Cell cleared = b == 0 || b == 0x0A ? space : blank;
    if (row == screenRows - 1 && col == screenCols - 1) return space;
    if (cellChar(designed) == 0x0A) return cleared;
    if (cellChar(designed) == 0) return makeCell(' ', cellAttr(designed));
    return std::nullopt;
}

// A main() that gives the fields their preset values and then runs the generated
// main(), which the build renames; empty when no field has a preset.
std::string presetMain(const Design& d) {
    const ScreenBytes screen = d.bytes();
    const CNames names = makeCNames(d.fileName, scanInputFields(screen, d.inputFieldColor));
    std::string declarations, copies;
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].preset.empty()) continue;
        declarations += "extern char " + names.fields[i] + "[];\n";
        copies += "\tstrcpy(" + names.fields[i] + ", \"" + d.fields[i].preset + "\");\n";
    }
    if (copies.empty()) return {};
    return "#undef main\n#include <string.h>\n" + declarations +
           "int generatedmain();\nint main(void)\n{\n" + copies + "\treturn generatedmain();\n}\n";
}

// Generates, compiles and runs the design with `keys`; the recorded screen, or a
// failure that says what went wrong.
std::optional<Recorded> runDesign(const Design& d, const std::string& keys, std::string& failure) {
    TempDir dir("c");
    const fs::path source = dir.path() / "form.c";
    const fs::path program = dir.path() / "form";
    if (!generate(d, source, writeCInput, writeCPrint)) {
        failure = "the generator failed";
        return std::nullopt;
    }
    std::string compile = findTool("gcc") + " -std=gnu89 -o '" + program.string() + "' '" +
                          source.string() + "' '" + (here / "pcio_standin.c").string() + "'";
    if (const std::string preset = presetMain(d); !preset.empty()) {
        writeFile(dir.path() / "preset.c", preset);
        compile += " -Dmain=generatedmain '" + (dir.path() / "preset.c").string() + "'";
    }
    if (!run(compile, dir.path() / "gcc.log")) {
        failure =
            "gcc refused the generated C:\n" + readFile(dir.path() / "gcc.log") + readFile(source);
        return std::nullopt;
    }
    writeFile(dir.path() / "keys", keys);
    run("cd '" + dir.path().string() + "' && PCIO_KEYS=keys PCIO_DUMP=dump ./form",
        dir.path() / "run.log");
    std::optional<Recorded> recorded = readDump(dir.path() / "dump");
    if (!recorded) failure = "the program left no screen:\n" + readFile(dir.path() / "run.log");
    return recorded;
}

class CClient : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(!findTool("gcc").empty(),
                        "gcc is not on PATH: the generated C was not compiled");
    }
};

class CClientDesigns : public CClient, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(CClientDesigns, DrawsTheDesignAndReadsItsFields) {
    const DesignCase& c = GetParam();
    Design d = c.design(std::string(c.file) + ".C");
    std::string failure;
    std::optional<Recorded> recorded = runDesign(d, c.typesKeys ? d.keys() : "k", failure);
    ASSERT_TRUE(recorded) << failure;
    EXPECT_EQ(screenDifferences(expectedScreen(d, pcioRule), recorded->cells), "");
    EXPECT_EQ(recorded->trailer, "scrolls=0 ended=normal\n");
}

INSTANTIATE_TEST_SUITE_P(Designs, CClientDesigns, ::testing::ValuesIn(designCases), designCaseName);

}  // namespace
