// The names of the form programs' fields: their letters, else their label's words,
// else their place.
#include "features/codegen/form_field_names.h"

#include <gtest/gtest.h>

#include "golden/target_fixture.h"

namespace {

using namespace target_test;

TEST(FormFieldNames, LettersThenTheLabelThenThePlace) {
    const struct {
        const char* label;  // painted left of a field of blanks at column 30
        const char* name;
    } cases[] = {
        {"Name:", "name"},
        {"Date of birth:", "date_of_birth"},
        {"\xBA Home city  \xBA ", "home_city"},  // box characters around it
        {"Qty  Price (EUR):", "price_eur"},      // two blanks end a label
        {"2nd line:", "nd_line"},                // never starting with a digit
        {"Total \xC4\xC4 sum:", "sum"},          // a character outside ASCII ends it
        {"", "field1"},
        {"--- ::", "field1"},
    };
    for (const auto& c : cases) {
        Screen s("F.c");
        s.paint(4, 30 - static_cast<int>(std::string(c.label).size()), c.label, 0x07);
        s.field(4, 30, "    ");
        const std::vector<InputField> fields = formFields(s.in);
        ASSERT_EQ(fields.size(), 1u) << c.label;
        EXPECT_EQ(fields[0].name, c.name) << c.label;
    }
}

// A field's letters win; a label ends at the field before it on the row, and a field
// without letters or label is named after its number in the screen's order.
TEST(FormFieldNames, ALabelStartsAfterTheFieldBeforeIt) {
    Screen s("F.c");
    s.paint(2, 0, "From:", 0x07).field(2, 6, "City").paint(2, 12, "to:", 0x07).field(2, 16, "  ");
    s.field(3, 0, "12").field(3, 4, "34");
    s.paint(5, 0, "Name:", 0x07).field(5, 6, "Zip ");
    std::vector<std::string> names;
    for (const InputField& field : formFields(s.in)) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"City", "to", "field3", "field4", "Zip"}));
}

}  // namespace
