// Generated Pascal compiled with Free Pascal in Turbo Pascal mode, against a Crt
// stand-in that records what is drawn (the screen left behind must be the designed one,
// cell for cell) and against Free Pascal's own Crt (it must compile there too).
#include <gtest/gtest.h>

#include "c_pascal_clients.h"
#include "features/codegen/pascal_generator.h"
#include "features/codegen/pascal_names.h"
#include "tool_check.h"

namespace {

using namespace clients;

// Crt's Write takes 7, 8, 10 and 13 as controls: those cells stay as the clear made
// them (with the blank character, unless it is one of those). Everything else, code 0
// and the bottom-right cell included, is drawn.
std::optional<Cell> crtRule(int, int, Cell designed, Cell blank) {
    auto control = [](std::uint8_t c) { return c == 7 || c == 8 || c == 10 || c == 13; };
    if (control(cellChar(designed)))
        return control(cellChar(blank)) ? makeCell(' ', cellAttr(blank)) : blank;
    return std::nullopt;
}

// Compiles `source` into `dir`; with `standIn` the recording Crt comes first on the
// unit path. Empty when it compiled, else the compiler's complaint.
std::string compile(const fs::path& dir, const fs::path& source, bool standIn) {
    std::string command =
        findTool("fpc") + " -Mtp -FU'" + dir.string() + "' -FE'" + dir.string() + "'";
    if (standIn) command += " -Fu'" + (here / "crt_standin").string() + "'";
    command += " '" + source.string() + "'";
    if (run(command, dir / "fpc.log")) return {};
    return "fpc refused the generated Pascal:\n" + readFile(dir / "fpc.log") + readFile(source);
}

// Gives the fields their preset values, as a program would: the typed constant that
// holds each field's variable starts with it.
void applyPresets(const Design& d, const fs::path& source) {
    const ScreenBytes screen = d.bytes();
    const PascalNames names =
        makePascalNames(d.fileName, scanInputFields(screen, d.inputFieldColor), false);
    std::string text = readFile(source);
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i].preset.empty()) continue;
        const std::string declaration =
            "  " + names.fields[i] + ": string[" + std::to_string(d.fields[i].length) + "] = '";
        const std::size_t at = text.find(declaration + "';");
        if (at != std::string::npos) text.insert(at + declaration.size(), d.fields[i].preset);
    }
    writeFile(source, text);
}

std::optional<Recorded> runDesign(const Design& d, const std::string& keys, std::string& failure) {
    TempDir dir("pascal");
    const fs::path source = dir.path() / "form.pas";
    if (!generate(d, source, writePascalInput, writePascalPrint)) {
        failure = "the generator failed";
        return std::nullopt;
    }
    applyPresets(d, source);
    failure = compile(dir.path(), source, true);
    if (!failure.empty()) return std::nullopt;
    writeFile(dir.path() / "keys", keys);
    run("cd '" + dir.path().string() + "' && CRT_KEYS=keys CRT_DUMP=dump ./form",
        dir.path() / "run.log");
    std::optional<Recorded> recorded = readDump(dir.path() / "dump");
    if (!recorded) failure = "the program left no screen:\n" + readFile(dir.path() / "run.log");
    return recorded;
}

class PascalClient : public ::testing::Test {
  protected:
    void SetUp() override {
        KELVASTRUM_NEED(!findTool("fpc").empty(),
                        "fpc (Free Pascal) is not on PATH: the generated Pascal was not compiled");
    }
};

class PascalClientDesigns : public PascalClient,
                            public ::testing::WithParamInterface<DesignCase> {};

TEST_P(PascalClientDesigns, DrawsTheDesignAndReadsItsFields) {
    const DesignCase& c = GetParam();
    Design d = c.design(std::string(c.file) + ".PAS");
    std::string failure;
    std::optional<Recorded> recorded = runDesign(d, c.typesKeys ? d.keys() : "k", failure);
    ASSERT_TRUE(recorded) << failure;
    EXPECT_EQ(screenDifferences(expectedScreen(d, crtRule), recorded->cells), "");
    EXPECT_EQ(recorded->trailer, "scrolls=0 bells=0 ended=normal\n");
}

INSTANTIATE_TEST_SUITE_P(Designs, PascalClientDesigns, ::testing::ValuesIn(designCases),
                         designCaseName);

TEST_F(PascalClient, CompilesWithFreePascalsOwnCrt) {
    for (const Design& d : {allCharactersDesign("ALLCHARS.PAS"), formDesign("FORM.PAS")}) {
        TempDir dir("pascal-crt");
        const fs::path source = dir.path() / "form.pas";
        ASSERT_TRUE(generate(d, source, writePascalInput, writePascalPrint));
        EXPECT_EQ(compile(dir.path(), source, false), "") << d.fileName;
    }
}

}  // namespace
