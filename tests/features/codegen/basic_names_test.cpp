/*
 * Pins how input fields get BASIC variable names: which are kept, which are mended and how clashes
 * are numbered. The naming tests run a list through namesFor and compare the results in order; the
 * last test asks isBasicKeyword directly.
 */
#include "features/codegen/basic_names.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> namesFor(const std::vector<std::string>& letters) {
    std::vector<InputField> fields;
    for (const std::string& name : letters) fields.push_back({0, 0, 1, name});
    return basicVariableNames(fields);
}

}  // namespace

TEST(BasicNames, KeepsNamesBasicAccepts) {
    EXPECT_EQ(namesFor({"City", "variable", "LName", "Type", "Names", "Tab", "Spc", "Fm", "Us"}),
              (std::vector<std::string>{"City", "variable", "LName", "Type", "Names", "Tab", "Spc",
                                        "Fm", "Us"}));
}

// A keyword gets its number at the end. A name starting with FN or USR, which BASIC reads as a
// function call, gets the 1 after its first letter instead: FName becomes F1Name.
TEST(BasicNames, MendsKeywordsAndFunctionCalls) {
    EXPECT_EQ(
        namesFor({"Name", "Key", "Color", "Date", "Input", "Rem", "ELSE", "time", "Str", "FName",
                  "fn", "Usrid", "USR"}),
        (std::vector<std::string>{"Name1", "Key1", "Color1", "Date1", "Input1", "Rem1", "ELSE1",
                                  "time1", "Str1", "F1Name", "f1n", "U1srid", "U1SR"}));
}

// Clashes are judged without regard to case, and a number already taken is passed over: Name has
// become Name1, so NAME ends as NAME2.
TEST(BasicNames, NamesThatBasicWouldTakeForOneAnotherGetNumbers) {
    EXPECT_EQ(namesFor({"City", "CITY", "city", "variable", "variable", "Name", "NAME"}),
              (std::vector<std::string>{"City", "CITY1", "city2", "variable", "variable1", "Name1",
                                        "NAME2"}));
}

// Both names are cut to the same forty letters, so the second gives up its last one for the 1.
TEST(BasicNames, KeepsFortyCharactersAndNumbersWithinThem) {
    const std::string long1 = std::string(40, 'a') + "b";
    const std::string long2 = std::string(40, 'a') + "c";
    EXPECT_EQ(namesFor({long1, long2}),
              (std::vector<std::string>{std::string(40, 'a'), std::string(39, 'a') + "1"}));
}

TEST(BasicNames, KnowsKeywordsWithOrWithoutTheirDollar) {
    for (const char* keyword : {"NAME", "name$", "DATE$", "Mid", "INKEY$", "XOR", "RANDOMIZE"}) {
        EXPECT_TRUE(isBasicKeyword(keyword)) << keyword;
    }
    for (const char* name : {"NAMES", "X", "TYPE", "TAB", "SEG", "variable", "Name1"}) {
        EXPECT_FALSE(isBasicKeyword(name)) << name;
    }
}
