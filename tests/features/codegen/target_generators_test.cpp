// What the C, Pascal and dBASE generators share, checked over all of them: the example
// form byte for byte, the line limit, write failures, the clear with the blank
// character, and positions written only where the cursor is not already.
#include <gtest/gtest.h>

#include "features/codegen/c_generator.h"
#include "features/codegen/dbase_generator.h"
#include "features/codegen/dbase_names.h"
#include "features/codegen/pascal_generator.h"
#include "golden/target_fixture.h"

namespace {

using namespace target_test;

struct Target {
    const char* name;
    const char* fileName;  // as given at "FILE NAME:"
    int dialect;           // dBASE only
    Part input, print;
    std::vector<std::string> goldens;  // what the example form gives, file by file
    std::string fill;                  // what fills the screen with a shade 0xB0 blank
    std::string position;              // what places the cursor; empty: every SAY does
    std::size_t positions;             // how many a screen of runs end to end takes
};

const std::vector<Target> targets = {
    {"C",
     "SCREEN.C",
     0,
     writeCInput,
     writeCPrint,
     {"screen.c"},
     "\r\n\t\tblank[i] = '\\260';\r\n",
     "scr_rowcol(",
     1},
    {"Pascal",
     "SCREEN.PAS",
     0,
     writePascalInput,
     writePascalPrint,
     {"screen.pas"},
     "\r\n  for I := 1 to 1920 do Write(#176);\r\n",
     "GotoXY(",
     4},
    {"dBASE II",
     "SCREEN.PRG",
     '2',
     writeDbaseInput,
     writeDbasePrint,
     {"screen2i.prg", "screen2o.prg"},
     "\r\nERASE\r\n* the blank character in every cell\r\n@ 0,0 SAY \"\xB0",
     "",
     0},
    {"dBASE III",
     "SCREEN.PRG",
     '3',
     writeDbaseInput,
     writeDbasePrint,
     {"screen3i.prg", "screen3o.prg"},
     "\r\nCLEAR\r\n* the blank character in every cell\r\n@ 0,0 SAY \"\xB0",
     "",
     0},
    {"dBASE III+",
     "SCREEN.PRG",
     '4',
     writeDbaseInput,
     writeDbasePrint,
     {"screen4i.prg", "screen4o.prg"},
     "\r\n@ 24,0 SAY \"\xB0",
     "",
     0},
};

// The files the target writes for the screen: one with both parts, or dBASE's input
// program and output program, each written under its own name.
std::vector<std::string> files(const Target& t, Screen s) {
    s.in.dbaseDialect = t.dialect;
    if (t.dialect == 0) return {generatedFile(t.input, t.print, s.in)};
    const DbaseFileNames names = dbaseFileNames(s.in.fileName);
    std::vector<std::string> out(2);
    s.in.fileName = names.input;
    if (s.in.inputFieldColor != 0) out[0] = generated(t.input, s.in);
    s.in.fileName = names.output;
    out[1] = generated(t.print, s.in);
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) all += part;
    return all;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(TargetGenerators, WriteTheExampleFormAsTheirGoldenFiles) {
    for (const Target& t : targets) {
        const std::vector<std::string> written = files(t, exampleForm(t.fileName));
        ASSERT_EQ(written.size(), t.goldens.size()) << t.name;
        for (std::size_t i = 0; i < written.size(); ++i) expectGolden(written[i], t.goldens[i]);
    }
}

// dBASE II keeps its STORE of a field's blanks on one line, within dBASE's 254.
TEST(TargetGenerators, KeepEveryLineWithinSeventyNineColumnsWithCrLfEnds) {
    for (const Target& t : targets) {
        Screen s = busyScreen(t.fileName, 0x4F);
        s.field(3, 0, std::string(80, 'W'));
        s.field(24, 60, std::string(20, 'Q'));
        for (const std::string& line : lines(joined(files(t, s))))
            EXPECT_LE(width(line), line.rfind("STORE", 0) == 0 ? 254u : 79u)
                << t.name << ": " << line;
    }
}

TEST(TargetGenerators, ReportAFailedWrite) {
    for (const Target& t : targets) {
        Screen s = exampleForm(t.fileName);
        s.in.dbaseDialect = t.dialect;
        EXPECT_TRUE(reportsWriteFailure(t.input, s.in)) << t.name;
        EXPECT_TRUE(reportsWriteFailure(t.print, s.in)) << t.name;
    }
}

// ClrScr, scr_clr, CLEAR and ERASE clear with spaces; a blank of another character is
// drawn after them, and a space blank is left to them.
TEST(TargetGenerators, ClearWithTheBlankCharacterWhenItIsNotASpace) {
    for (const Target& t : targets) {
        Screen shaded(t.fileName, 0, 0x07B0);
        shaded.paint(1, 1, "text", 0x1E);
        EXPECT_NE(joined(files(t, shaded)).find(t.fill), std::string::npos) << t.name;
        Screen plain(t.fileName, 0);
        plain.paint(1, 1, "text", 0x1E);
        EXPECT_EQ(joined(files(t, plain)).find("blank character"), std::string::npos) << t.name;
    }
}

// Runs that follow one another, here every cell one in alternating colours, need one
// position for the whole screen; Pascal adds the three that draw the bottom line
// through InsLine.
TEST(TargetGenerators, PlaceTheCursorOnlyWhereTheLastOutputDidNotLeaveIt) {
    for (const Target& t : targets) {
        if (t.position.empty()) continue;
        Screen s(t.fileName, 0);
        for (int i = 0; i < screenRows * screenCols; ++i)
            s.paint(i / screenCols, i % screenCols, std::string(1, static_cast<char>('A' + i % 26)),
                    static_cast<std::uint8_t>(0x1E + i % 2));
        const std::string text = joined(files(t, s));
        EXPECT_EQ(count(text, t.position), t.positions) << t.name << "\n" << text.substr(0, 2000);
    }
}

}  // namespace
