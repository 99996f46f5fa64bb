// How the command line is read: options, "--", the subcommands and their operands.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = CommandLine::Kind;
using Words = std::vector<std::string>;

// Each row of the table goes through parseCommandLine on its own, and the result is compared field
// by field. Expectations are nonfatal, so one bad row doesn't hide the rows after it.
TEST(CommandLine, OptionsSubcommandsAndPlainWords) {
    struct Case {
        // The arguments without the program name: {"menu"} gives the single word "menu".
        Words args;
        Kind kind;
        Words words;
        std::string lines;
    };
    // The rows also fix precedence: --help beats --version even when it comes second, and
    // --version beats an unknown option before it. After a leading "--", "export" is a plain word,
    // not a subcommand.
    const Case cases[] = {
        {{}, Kind::edit, {}, ""},
        {{"menu"}, Kind::edit, {"menu"}, ""},
        {{"one", "two"}, Kind::edit, {"one", "two"}, ""},  // the editor opens nothing then
        {{"-"}, Kind::edit, {"-"}, ""},
        {{"--help"}, Kind::help, {}, ""},
        {{"menu.scr", "--help"}, Kind::help, {}, ""},
        {{"--version", "--help"}, Kind::help, {}, ""},
        {{"--version"}, Kind::version, {}, ""},
        {{"--bogus"}, Kind::usageError, {}, ""},
        {{"-x", "--version"}, Kind::version, {}, ""},
        {{"-x"}, Kind::usageError, {}, ""},
        {{"--", "--help"}, Kind::edit, {"--help"}, ""},
        {{"--", "export", "a", "b"}, Kind::edit, {"export", "a", "b"}, ""},
        {{"export", "in.scr", "out.png"}, Kind::exportScreen, {"in.scr", "out.png"}, ""},
        {{"export", "--", "-in.scr", "out.txt"}, Kind::exportScreen, {"-in.scr", "out.txt"}, ""},
        {{"export", "in.scr"}, Kind::usageError, {}, ""},
        {{"show", "in.scr"}, Kind::show, {"in.scr"}, ""},
        {{"show"}, Kind::usageError, {}, ""},
        {{"show", "a", "b"}, Kind::usageError, {}, ""},
        {{"generate", "c", "in.scr"}, Kind::generate, {"c", "in.scr"}, ""},
        {{"generate", "basic", "in.scr", "--lines", "1,2"},
         Kind::generate,
         {"basic", "in.scr"},
         "1,2"},
        {{"generate", "--lines=10,20", "basic", "in", "out"},
         Kind::generate,
         {"basic", "in", "out"},
         "10,20"},
        {{"generate", "basic", "in", "out", "more"}, Kind::usageError, {}, ""},
        {{"generate", "basic", "in", "--lines"}, Kind::usageError, {}, ""},
        {{"--lines=1,2", "menu"}, Kind::usageError, {}, ""},
        {{"show", "--lines=1,2", "in"}, Kind::usageError, {}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joins the arguments so that a failure names its row; the row without arguments shows as
        // empty text.
        for (const std::string& arg : c.args) shown += arg + " ";
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.kind, c.kind) << shown;
        // After a usage error, words and lines are left unchecked, so callers can't rely on them.
        // A wrong kind is reported once, without follow-on mismatches.
        if (line.kind == c.kind && c.kind != Kind::usageError) {
            EXPECT_EQ(line.words, c.words) << shown;
            EXPECT_EQ(line.lines, c.lines) << shown;
        }
        // Only the presence of a message is required, so its wording can change freely.
        if (c.kind == Kind::usageError) {
            EXPECT_FALSE(line.error.empty()) << shown;
        }
    }
}

TEST(CommandLine, TheEditorsWordsAreWholeArgumentsWithoutEmptyOnes) {
    // A line feed or carriage return inside an argument doesn't split or trim it. The extra
    // parentheses keep the macro from splitting at the comma in the braces.
    EXPECT_EQ(commandWords({"a\nb", "", "c\r"}), (Words{"a\nb", "c\r"}));
}

}  // namespace
