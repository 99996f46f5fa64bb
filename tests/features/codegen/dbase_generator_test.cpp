// The dBASE generator: what each dialect may and may not contain, text and names that
// dBASE would misread, values the calling program stored, and the two program names.
// (The example form, the line limit and write failures: target_generators_test.cpp.)
#include "features/codegen/dbase_generator.h"

#include <gtest/gtest.h>

#include "features/codegen/dbase_names.h"
#include "golden/target_fixture.h"
#include "text_has.h"

namespace {

using namespace target_test;

struct Programs {
    std::string input, output;
};

// The two programs as the program writes them: the input part into the input file,
// the print part into the output file, each with its own name.
Programs programs(Screen s, int dialect) {
    s.in.dbaseDialect = dialect;
    DbaseFileNames names = dbaseFileNames(s.in.fileName);
    Programs p;
    s.in.fileName = names.input;
    if (s.in.inputFieldColor != 0) p.input = generated(writeDbaseInput, s.in);
    s.in.fileName = names.output;
    p.output = generated(writeDbasePrint, s.in);
    return p;
}

// dBASE II clears with ERASE and has no colours, PUBLIC, SPACE() or && comments; III
// clears with CLEAR, sets colours and makes missing variables public; III+ also turns
// off the status bar and the scoreboard, which would cover rows of the form.
TEST(DbaseGenerator, EachDialectUsesOnlyItsOwnCommands) {
    struct Rule {
        char dialect;
        std::vector<std::string> present, absent;
    };
    const Rule rules[] = {
        {'2',
         {"\r\nERASE\r\n", "\r\nSET COLON OFF\r\n", "\r\nSTORE \"  "},
         {"CLEAR", "SET COLOR", "PUBLIC", "SPACE(", "&&", "TYPE(", "SET STATUS", "SCOREBOARD"}},
        {'3',
         {"\r\nCLEAR\r\n", "\r\nSET COLOR TO ", "\r\n   PUBLIC ", "SPACE(", "\r\nSET COLOR TO\r\n"},
         {"ERASE", "SET STATUS", "SCOREBOARD", "&&", "SET COLON"}},
        {'4',
         {"\r\nCLEAR\r\n", "\r\nSET STATUS OFF\r\nSET SCOREBOARD OFF\r\n", "\r\n   PUBLIC "},
         {"ERASE", "&&", "SET COLON"}},
    };
    for (const Rule& rule : rules) {
        Programs p = programs(busyScreen("BUSY.PRG", 0x4F).field(3, 0, "Field"), rule.dialect);
        std::string both = p.input + p.output;
        for (const std::string& part : rule.present)
            EXPECT_TRUE(has(both, part)) << rule.dialect << " lacks " << part;
        for (const std::string& part : rule.absent)
            EXPECT_FALSE(has(both, part)) << rule.dialect << " has " << part;
    }
}

TEST(DbaseGenerator, TextNeverLeavesAnAmpersandOrAControlByteForDbaseToReadRaw) {
    for (char dialect : {'2', '3', '4'}) {
        Programs p =
            programs(busyScreen("BUSY.PRG", 0x4F).field(3, 0, std::string(80, 'W')), dialect);
        for (const std::string& line : lines(p.input + p.output)) {
            if (line.rfind("*", 0) == 0) {
                EXPECT_NE(line.back(), ';') << "a comment ending in ; continues onto the next line";
                continue;
            }
            EXPECT_FALSE(has(line, "&")) << line;
            for (char c : line)
                EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
        }
    }
}

TEST(DbaseGenerator, QuotesEachPieceInTheQuoteItDoesNotHold) {
    Screen s("Q.PRG", 0);
    s.paint(1, 0, std::string("say \"it's\"\x01\0", 12), 0x07);
    std::string output = programs(s, '3').output;
    EXPECT_TRUE(has(output, "\r\n@ 1,0 SAY 'say \"it' + \"'s\" + '\"' + CHR(1) + \" \"\r\n"))
        << output;
}

TEST(DbaseGenerator, VariableNamesAvoidDbaseWordsAndTheirAbbreviations) {
    Screen s("V.PRG");
    const std::vector<std::string> labels = {"Date", "Pict",        "Name",        "A",
                                             "M",    "Abcdefghijk", "Abcdefghijz", "Stor"};
    int row = 0;
    for (const std::string& label : labels) s.field(row++, 0, label);
    std::string input = programs(s, '3').input;
    for (const char* name :
         {"Date1", "Pict1", "Name", "A1", "M1", "Abcdefghij", "Abcdefghi1", "Stor1"})
        EXPECT_TRUE(has(input, std::string(" GET ") + name + "\r\n")) << name << "\n" << input;
}

TEST(DbaseGenerator, WithoutInputColourTheOutputProgramNamesNoInputProgram) {
    Screen s = exampleForm("SCREEN.PRG");
    s.in.inputFieldColor = 0;
    for (char dialect : {'2', '3', '4'})
        EXPECT_FALSE(has(programs(s, dialect).output, "DO ")) << dialect;
}

// III and III+ make a field variable only when the calling program has not, so a value
// it stored is what the GET shows and what Enter keeps. (dBASE II stores blanks.)
TEST(DbaseGenerator, AValueTheCallingProgramStoredIsKept) {
    for (char dialect : {'3', '4'}) {
        const std::vector<std::string> input =
            lines(programs(exampleForm("SCREEN.PRG"), dialect).input);
        int stores = 0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const std::size_t to = input[i].find(" TO ");
            if (input[i].find("STORE ") == std::string::npos || to == std::string::npos) continue;
            ++stores;
            const std::string name = input[i].substr(to + 4);
            ASSERT_GE(i, 2u);
            EXPECT_EQ(input[i - 2], "IF TYPE(\"" + name + "\") = \"U\"") << dialect;
            EXPECT_EQ(input[i + 1], "ENDIF") << dialect;
        }
        EXPECT_EQ(stores, 2) << dialect;
    }
}

TEST(DbaseNames, TheTwoProgramsDifferInOneLetterOfTheFileName) {
    struct Case {
        const char *name, *input, *output, *doName;
    };
    const Case cases[] = {
        {"SCREEN.PRG", "SCREEi.PRG", "SCREEo.PRG", "SCREEi"},
        {"A:MENU.PRG", "A:MENi.PRG", "A:MENo.PRG", "MENi"},
        {"SCREEN", "SCREEi", "SCREEo", "SCREEi"},
        {"SCREEN.TXT", "SCREEi.TXT", "SCREEo.TXT", "SCREEi.TXT"},
        {"C:\\DB.V2\\SCREEN", "C:\\DB.V2\\SCREEi", "C:\\DB.V2\\SCREEo", "SCREEi"},
        {"..\\FORM.PRG", "..\\FORi.PRG", "..\\FORo.PRG", "FORi"},
        {".PRG", "i.PRG", "o.PRG", "i"},
        {"A:", "A:i", "A:o", "i"},
        {"X.Y.PRG", "i.Y.PRG", "o.Y.PRG", "i.Y.PRG"},
    };
    for (const Case& c : cases) {
        DbaseFileNames names = dbaseFileNames(c.name);
        EXPECT_EQ(names.input, c.input) << c.name;
        EXPECT_EQ(names.output, c.output) << c.name;
        EXPECT_EQ(dbaseMarkedName(names.input, 'o'), names.output) << c.name;
        EXPECT_EQ(dbaseDoName(names.input), c.doName) << c.name;
    }
}

}  // namespace
