// The generated BASIC programs LOADed and RUN in PC-BASIC: each must redraw its screen
// cell for cell and read typed text into its fields' variables.
#include <gtest/gtest.h>

#include <sstream>

#include "../features/codegen/scan_test_screen.h"
#include "c_pascal_clients.h"
#include "features/codegen/basic_generator.h"
#include "features/codegen/basic_memory.h"
#include "features/codegen/basic_names.h"
#include "features/codegen/basic_statements.h"
#include "pcbasic_harness.h"
#include "tool_check.h"

namespace {

std::string basicProgram(const TestScreen& screen, std::uint16_t inputFieldColor,
                         int inputLine = 8000) {
    GeneratorInput in = screen.input(inputFieldColor);
    in.inputLine = inputLine;
    return captured([&](std::FILE* out) {
        if (inputFieldColor != 0) writeBasicInput(out, in);
        writeBasicPrint(out, in);
    });
}

// The line numbers of the file, read from the start of each line.
std::vector<int> lineNumbers(const std::string& program) {
    std::vector<int> numbers;
    std::istringstream lines(program);
    for (std::string line; std::getline(lines, line);) numbers.push_back(std::stoi(line));
    return numbers;
}

Cell cellOf(const ScreenBytes& bytes, int row, int col) {
    const std::size_t i = static_cast<std::size_t>((row * screenCols + col) * 2);
    return makeCell(bytes[i], bytes[i + 1]);
}

// What the print subroutine must leave after CLS: every designed cell that is neither
// blank nor part of an input field, the rest as CLS left it.
ScreenBytes expectedAfterPrint(const TestScreen& design, std::uint16_t inputFieldColor) {
    TestScreen expected;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const Cell cell = cellOf(design.bytes, row, col);
            const bool field = inputFieldColor != 0 && cellAttr(cell) == inputFieldColor;
            expected.put(row, col, cell == design.blank || field ? Cell{0x0720} : cell);
        }
    }
    return expected.bytes;
}

std::string describe(Cell cell) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X/%02X", cellChar(cell), cellAttr(cell));
    return text;
}

// Lists the cells that differ (char/attr in hex), at most a dozen.
std::string differences(const ScreenBytes& expected, const ScreenBytes& actual) {
    std::string out;
    int count = 0;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            const Cell want = cellOf(expected, row, col);
            const Cell got = cellOf(actual, row, col);
            if (want == got) continue;
            if (++count <= 12) {
                out += "(" + std::to_string(row) + "," + std::to_string(col) + ") want " +
                       describe(want) + " got " + describe(got) + "\n";
            }
        }
    }
    if (count > 12) out += std::to_string(count) + " cells differ\n";
    return out;
}

void expectRan(const pcbasic::Result& result, const std::string& program) {
    ASSERT_TRUE(result.ran) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.lines, lineNumbers(program)) << "LOAD lost or split lines";
}

// Codes 1..255 in four screens' worth of ways: in a colour of their own, in the blank
// colour (where the space is a blank cell), and each in the attribute of its own number.
TestScreen everyCharacter() {
    TestScreen screen;
    screen.text(0, 0, "X", 0x00);  // black on black as the very first run
    for (int c = 1; c <= 255; ++c) {
        const std::uint8_t code = static_cast<std::uint8_t>(c);
        screen.put(1 + (c - 1) / 64, (c - 1) % 64, makeCell(code, 0x1E));
        screen.put(5 + (c - 1) / 64, (c - 1) % 64, makeCell(code, 0x07));
        screen.put(9 + (c - 1) / 64, (c - 1) % 64, makeCell(code, code));
    }
    screen.text(13, 2, "Say \"yes\" & \"no\" &H20 \"", 0x0B);
    screen.text(14, 0, std::string(80, '"'), 0x0E);
    screen.text(15, 0, std::string(80, '\x07'), 0x8A);
    screen.text(16, 0, std::string("\0\0Zero\0 \x1A\r\n", 12), 0x07);
    screen.text(17, 0, std::string(80, '\x1A'), 0x70);
    screen.text(24, 79, "Z", 0x4F);
    return screen;
}

}  // namespace

TEST(BasicInPcBasic, PrintSubroutineRedrawsEveryCharacterAndAttribute) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    const TestScreen design = everyCharacter();
    TestScreen lastGlyph;
    lastGlyph.text(24, 76, "ab\x1F\x0D", 0x1F);
    const std::string programs[] = {basicProgram(design, 0), basicProgram(lastGlyph, 0)};
    const std::vector<pcbasic::Result> results =
        pcbasic::run({{programs[0], {9000}, "", {}, ""}, {programs[1], {9000}, "", {}, ""}});
    expectRan(results[0], programs[0]);
    EXPECT_EQ(differences(expectedAfterPrint(design, 0), results[0].screen), "");
    expectRan(results[1], programs[1]);
    EXPECT_EQ(differences(expectedAfterPrint(lastGlyph, 0), results[1].screen), "");
}

namespace {

constexpr std::uint8_t fieldColor = 0x9F;  // blinking white on blue

struct FieldCase {
    int row, col, length;
    std::string letters;   // what the field holds on the designed screen
    std::string variable;  // the variable BASIC must read it into
    std::string typed;     // what the user types there
};

// Runs the print subroutine alone, then print and input with the typed keys: the first
// must redraw the design, the second must also show and store what was typed in each
// field.
void expectDrawnAndRead(const TestScreen& design, const std::vector<FieldCase>& fields) {
    const std::string program = basicProgram(design, fieldColor);
    std::string keys;
    std::vector<std::string> variables;
    for (const FieldCase& field : fields) {
        keys += field.typed + "\r";
        variables.push_back(field.variable);
    }
    const std::vector<pcbasic::Result> results =
        pcbasic::run({{program, {9000}, "", {}, ""}, {program, {9000, 8000}, keys, variables, ""}});
    expectRan(results[0], program);
    EXPECT_EQ(differences(expectedAfterPrint(design, fieldColor), results[0].screen), "");

    expectRan(results[1], program);
    TestScreen expected;
    expected.bytes = expectedAfterPrint(design, fieldColor);
    for (const FieldCase& field : fields) {
        std::string shown = field.typed;
        shown.resize(static_cast<std::size_t>(field.length), ' ');
        expected.text(field.row, field.col, shown, fieldColor);
        EXPECT_EQ(results[1].vars.at(field.variable), field.typed) << field.variable;
    }
    EXPECT_EQ(differences(expected.bytes, results[1].screen), "");
}

// Fields named like keywords, like function calls, twice alike, without letters, of
// one and two cells, at the end of a row and at the very end of the screen.
const std::vector<FieldCase> fieldCases = {
    {2, 8, 12, "Name", "NAME1$", "Ann Lee"},
    {3, 8, 6, "Key", "KEY1$", "k1"},
    {4, 8, 8, "Color", "COLOR1$", "red"},
    {5, 8, 10, "Date", "DATE1$", "1.2.86"},
    {6, 8, 6, "Input", "INPUT1$", "in"},
    {7, 8, 5, "Rem", "REM1$", "r"},
    {8, 8, 10, "FName", "F1NAME$", "Bo"},
    {9, 8, 8, "Usrid", "U1SRID$", "u7"},
    {10, 8, 10, "City", "CITY$", "Rome"},
    {10, 40, 10, "CITY", "CITY1$", "Oslo"},
    {11, 8, 5, "123", "VARIABLE$", "42"},
    {11, 40, 4, "45", "VARIABLE1$", "7"},
    {12, 8, 1, " ", "VARIABLE2$", "q"},
    {12, 20, 2, "ab", "AB$", "xy"},
    {13, 79, 1, "p", "P$", "P"},
    {14, 0, 3, "qrs", "QRS$", "ok"},
    {24, 75, 5, "Last", "LAST$", "end"},
};

TestScreen fieldForm() {
    TestScreen screen;
    screen.text(0, 30, "FIELD FORM", 0x0F);
    for (const FieldCase& field : fieldCases) {
        std::string cells = field.letters;
        cells.resize(static_cast<std::size_t>(field.length), ' ');
        screen.text(field.row, field.col, cells, fieldColor);
        if (field.col >= 7) screen.text(field.row, field.col - 7, "Field:", 0x07);
    }
    return screen;
}

}  // namespace

TEST(BasicInPcBasic, InputSubroutineShowsEachFieldAndReadsItsVariable) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    expectDrawnAndRead(fieldForm(), fieldCases);
}

TEST(BasicInPcBasic, FieldsNamedLikeEveryKeywordReadTheirOwnVariables) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    std::vector<std::string> words = pcbasic::keywords();
    ASSERT_GT(words.size(), 150u);
    words.insert(words.end(), {"FNx", "USRx", "Fname", "usr"});
    TestScreen design;
    std::vector<InputField> fields;
    int row = 0;
    int col = 0;
    for (const std::string& word : words) {
        if (col + static_cast<int>(word.size()) > screenCols) {
            ++row;
            col = 0;
        }
        design.text(row, col, word, fieldColor);
        fields.push_back({row, col, static_cast<int>(word.size()), word});
        col += static_cast<int>(word.size()) + 1;
    }
    const std::string program = basicProgram(design, fieldColor);
    const std::vector<std::string> names = basicVariableNames(fields);
    std::string keys;
    std::vector<std::string> variables;
    for (std::size_t i = 0; i < names.size(); ++i) {
        keys += std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26), '\r'};
        variables.push_back(names[i] + "$");
    }
    const pcbasic::Result result = pcbasic::run({{program, {8000}, keys, variables, ""}})[0];
    expectRan(result, program);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(result.vars.at(variables[i]),
                  (std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)}))
            << words[i] << " as " << variables[i];
    }
}

namespace {

// A field on the last rows or in column 80, with what is typed there.
// Showing a field ends with a line feed, which scrolls the screen from rows 24 and 25,
// and from row 23 when the field ends in column 80; and after anything printed or typed
// up to column 80 BASIC puts the next PRINT or INPUT at column 80 at the start of the
// next row.
const std::vector<FieldCase> edgeFields = {
    {8, 79, 1, "f", "F$", "f"},                  // after the print subroutine's last cell
    {9, 70, 10, "Full", "FULL$", "abcdefghij"},  // filled up to column 80 ...
    {10, 79, 1, "n", "N$", "n"},                 // ... and then read in column 80
    {12, 10, 5, "Next", "NEXT1$", "to"},         // text of its own colour on both sides
    {21, 70, 10, "Row", "ROW$", "r22"},          // ends in column 80 of row 22
    {22, 75, 5, "Rz", "RZ$", "r23"},             // ends in column 80 of row 23
    {23, 10, 6, "Mid", "MID1$", "r24"},          // row 24
    {23, 79, 1, "e", "E$", "e"},                 // column 80 of row 24
    {24, 0, 4, "Bot", "BOT$", "r25"},            // row 25
};

TestScreen edgeForm() {
    TestScreen screen;
    screen.text(0, 0, "TOP ROW", 0x0F);  // any scroll moves it away
    // A right edge, and text up to column 80 followed by one cell in column 80.
    for (int row = 1; row <= 5; ++row) screen.text(row, 79, "\xBA", 0x0E);
    screen.text(6, 70, "to col 80:", 0x0B).text(7, 79, "!", 0x0B);
    screen.text(12, 4, "Next:", 0x07).text(12, 15, "<-", 0x07);
    screen.text(24, 69, "ends at 80:", 0x07);
    for (const FieldCase& field : edgeFields) {
        std::string cells = field.letters;
        cells.resize(static_cast<std::size_t>(field.length), ' ');
        screen.text(field.row, field.col, cells, fieldColor);
    }
    return screen;
}

}  // namespace

TEST(BasicInPcBasic, FieldsOnTheLastRowsAndInColumn80NeitherScrollNorMove) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    expectDrawnAndRead(edgeForm(), edgeFields);
}

namespace {

// The number of the line that holds `text`.
int lineWith(const std::string& program, const std::string& text) {
    const std::size_t at = program.find(text);
    const std::size_t start = program.rfind('\n', at);
    return std::stoi(program.substr(start == std::string::npos ? 0 : start + 1));
}

// A blank cell may be drawn (inside a run of the blank colour) or left as CLS left it;
// a drawn one is taken as left, for comparing with expectedAfterPrint.
ScreenBytes blanksAsCleared(const TestScreen& design, ScreenBytes screen) {
    TestScreen out;
    out.bytes = screen;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) {
            if (cellOf(design.bytes, row, col) == design.blank &&
                cellOf(screen, row, col) == design.blank) {
                out.put(row, col, 0x0720);
            }
        }
    }
    return out.bytes;
}

constexpr std::uint8_t checkerColor = 0x4F;  // also the input-field colour

// Rows 0-11 a checkerboard of single cells: every other cell a one-cell input field,
// the rest in two colours by turns, every code 0-255 among them. The blank Cell is a
// quote in the colour of a row with blanks inside its text; rows of quotes, of code 26
// and of blinking bells; the last row filled to the last cell.
TestScreen busyScreen() {
    TestScreen screen;
    screen.blank = makeCell('"', 0x1A);
    screen.fill(screen.blank);
    for (int i = 0; i < 12 * screenCols; ++i) {
        const int row = i / screenCols;
        const int col = i % screenCols;
        const std::uint8_t attr = (row + col) % 2 != 0 ? checkerColor : col % 4 < 2 ? 0x1E : 0x9E;
        screen.put(row, col, makeCell(static_cast<std::uint8_t>(i % 256), attr));
    }
    for (int col = 0; col < screenCols; col += 2) screen.text(12, col, "x", 0x1A);
    screen.text(13, 0, std::string(80, '"'), 0x70).text(14, 0, std::string(80, '\x1A'), 0x70);
    screen.text(15, 0, std::string(80, '\x07'), 0x8C);
    screen.text(16, 0, "\x1A\"ab\" \x1A", 0x1A);
    screen.text(24, 0, std::string(80, '\x1A'), 0x2E);
    return screen;
}

}  // namespace

TEST(BasicInPcBasic, ABusyScreenNumberedPast32767LoadsAndRedraws) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    const TestScreen design = busyScreen();
    const std::string program = basicProgram(design, checkerColor, 32700);
    const int printStart = lineWith(program, "(print subroutine)");
    const std::vector<std::string> names =
        basicVariableNames(scanInputFields(design.bytes, checkerColor));
    ASSERT_EQ(names.size(), 480u);
    std::string keys;
    std::vector<std::string> variables;
    for (std::size_t i = 0; i < names.size(); ++i) {
        keys += std::string{static_cast<char>('a' + i % 26), '\r'};
        variables.push_back(names[i] + "$");
    }
    const std::vector<pcbasic::Result> results = pcbasic::run(
        {{program, {printStart}, "", {}, ""}, {program, {printStart, 32700}, keys, variables, ""}});
    expectRan(results[0], program);
    EXPECT_EQ(differences(expectedAfterPrint(design, checkerColor),
                          blanksAsCleared(design, results[0].screen)),
              "");

    expectRan(results[1], program);
    TestScreen expected;
    expected.bytes = expectedAfterPrint(design, checkerColor);
    std::size_t field = 0;  // the fields are the checkerboard's odd cells, in order
    for (int i = 0; i < 12 * screenCols; ++i) {
        if ((i / screenCols + i % screenCols) % 2 == 0) continue;
        const std::string typed(1, static_cast<char>('a' + field % 26));
        expected.text(i / screenCols, i % screenCols, typed, checkerColor);
        EXPECT_EQ(results[1].vars.at(variables[field]), typed) << variables[field];
        ++field;
    }
    EXPECT_EQ(differences(expected.bytes, blanksAsCleared(design, results[1].screen)), "");
}

namespace {

// Every cell a run of its own in alternating colours: letters, or the bell glyph, which
// PRINT cannot show (a space printed and the glyph poked, the most a cell can cost).
TestScreen everyCellARun(bool glyphs) {
    TestScreen screen;
    for (int i = 0; i < screenRows * screenCols; ++i) {
        const auto code = static_cast<std::uint8_t>(glyphs ? 0x07 : 'A' + i % 26);
        screen.put(i / screenCols, i % screenCols,
                   makeCell(code, static_cast<std::uint8_t>(0x1E + i % 2)));
    }
    return screen;
}

}  // namespace

// The full form of these screens needs more than BASIC's memory; the compact one loads
// with room to spare and draws every cell, and the generator's count of the bytes it
// takes is never below what BASIC uses, and close to it.
TEST(BasicInPcBasic, AScreenOfTwoThousandRunsLoadsAndDrawsCellForCell) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    const TestScreen designs[] = {everyCellARun(false), everyCellARun(true)};
    std::vector<std::string> programs;
    std::vector<pcbasic::Job> jobs;
    for (const TestScreen& design : designs) {
        programs.push_back(basicProgram(design, 0));
        jobs.push_back({programs.back(), {9000}, "", {}, ""});
    }
    const std::vector<pcbasic::Result> results = pcbasic::run(jobs);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BasicSubroutines subroutines = basicSubroutines(designs[i].input(0));
        ASSERT_TRUE(subroutines.compact);
        expectRan(results[i], programs[i]);
        EXPECT_EQ(differences(expectedAfterPrint(designs[i], 0), results[i].screen), "");
        const long used = static_cast<long>(basicFreeBytes) - results[i].freeAfterLoad;
        const long counted = static_cast<long>(basicProgramBytes(subroutines.print));
        EXPECT_GE(counted, used);
        EXPECT_LE(counted, used + used / 50);
        EXPECT_GE(results[i].freeAfterLoad, static_cast<long>(basicMemoryMargin));
    }
}

// A value the calling program gave a field's variable is shown, and Enter alone keeps
// it; typed text replaces it.
TEST(BasicInPcBasic, EnterKeepsTheValueAFieldHad) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    TestScreen design;
    design.text(2, 2, "Name:", 0x07).text(2, 8, "Name        ", fieldColor);
    design.text(3, 2, "City:", 0x07).text(3, 8, "City      ", fieldColor);
    const std::string program = basicProgram(design, fieldColor);
    const pcbasic::Result result = pcbasic::run({{program,
                                                  {9000, 8000},
                                                  "\rOslo\r",
                                                  {"NAME1$", "CITY$"},
                                                  "NAME1$=\"Ann Lee\":CITY$=\"Rome\""}})[0];
    expectRan(result, program);
    EXPECT_EQ(result.vars.at("NAME1$"), "Ann Lee");
    EXPECT_EQ(result.vars.at("CITY$"), "Oslo");
    TestScreen expected;
    expected.bytes = expectedAfterPrint(design, fieldColor);
    expected.text(2, 8, "Ann Lee     ", fieldColor).text(3, 8, "Oslo      ", fieldColor);
    EXPECT_EQ(differences(expected.bytes, result.screen), "");
}

// The print subroutine draws only what is not blank; the caller clears the screen with
// the blank Cell, with the line the documentation gives (here shade 176 in 27, light
// cyan on blue).
TEST(BasicInPcBasic, TheDocumentedClearLineDrawsANonSpaceBlank) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    TestScreen design;
    design.blank = makeCell(0xB0, 0x1B);
    design.fill(design.blank);
    design.text(0, 33, " SHADED ", 0x1F).text(12, 2, "text \xB0 in its colour", 0x1B);
    design.text(24, 70, "last cell!", 0x1E);
    const std::string program = basicProgram(design, 0);
    const std::string clearLine =
        "DEF SEG=&HB800 : FOR I%=0 TO 3998 STEP 2 : POKE I%,176 : POKE I%+1,27 : NEXT : DEF SEG";
    const pcbasic::Result result = pcbasic::run({{program, {9000}, "", {}, clearLine}})[0];
    expectRan(result, program);
    EXPECT_EQ(differences(design.bytes, result.screen), "");
}

// With 60 fields the input subroutine runs past 9000 and the print subroutine starts
// later: the command line says at which lines, and the REM line of the print
// subroutine shows the same; GOSUBs to those lines draw the screen and read the fields.
TEST(BasicInPcBasic, TheStatedLinesDrawTheScreenAndReadTheFields) {
    KELVASTRUM_NEED(pcbasic::available(), pcbasic::missingMessage);
    TestScreen design;
    design.text(0, 30, "SIXTY FIELDS", 0x0F);
    std::vector<FieldCase> fields;
    for (int i = 0; i < 60; ++i) {
        const int row = 2 + i / 3, col = 4 + (i % 3) * 25;
        const std::string letters = {static_cast<char>('A' + i / 26),
                                     static_cast<char>('a' + i % 26)};
        design.text(row, col - 3, "F:", 0x07).text(row, col, letters + "    ", fieldColor);
        fields.push_back({row, col, 6, letters, "", "v" + std::to_string(i)});
    }
    clients::TempDir dir("basic-lines");
    const std::string image(design.bytes.begin(), design.bytes.end());
    clients::writeFile(dir.path() / "FORM.scr", image + static_cast<char>(fieldColor));
    const std::string command = std::string(KELVASTRUM_BINARY) + " generate basic '" +
                                (dir.path() / "FORM.scr").string() + "' 2>'" +
                                (dir.path() / "err").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string said = clients::readFile(dir.path() / "err");
    int inputLine = 0, printLine = 0;
    const std::size_t at = said.find("start at lines ");
    ASSERT_NE(at, std::string::npos) << said;
    ASSERT_EQ(std::sscanf(said.c_str() + at, "start at lines %d (input) and %d (print)", &inputLine,
                          &printLine),
              2)
        << said;
    EXPECT_EQ(inputLine, 8000);
    EXPECT_GT(printLine, 9000);
    const std::string program = clients::readFile(dir.path() / "FORM.BAS");
    EXPECT_NE(program.find(std::to_string(printLine) + " REM   Kelvastrum (print subroutine)"),
              std::string::npos);

    std::string keys;
    for (const FieldCase& field : fields) keys += field.typed + "\r";
    const pcbasic::Result result =
        pcbasic::run({{program, {printLine, inputLine}, keys, {"AA$", "CH$"}, ""}})[0];
    expectRan(result, program);
    TestScreen expected;
    expected.bytes = expectedAfterPrint(design, fieldColor);
    for (const FieldCase& field : fields) {
        std::string shown = field.typed;
        shown.resize(6, ' ');
        expected.text(field.row, field.col, shown, fieldColor);
    }
    EXPECT_EQ(differences(expected.bytes, result.screen), "");
    EXPECT_EQ(result.vars.at("AA$"), "v0");
    EXPECT_EQ(result.vars.at("CH$"), "v59");
}
