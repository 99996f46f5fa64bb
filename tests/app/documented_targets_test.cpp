// Every source target of the program's table is told where a user looks: its command
// line name and its extension in the manual page and the README, its menu choice in
// the generated code's documents.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "features/codegen/source_targets.h"

namespace {

std::string fileText(const std::string& name) {
    std::ifstream in(std::string(KELVASTRUM_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The manual page with roff's font changes undone.
std::string manualText() {
    return std::regex_replace(fileText("kelvastrum.1"), std::regex(R"(\\f[BIRP]|\\&)"), "");
}

}  // namespace

TEST(DocumentedTargets, EveryTargetIsInTheManualTheReadmeAndTheDocuments) {
    const std::string manual = manualText();
    const std::string readme = fileText("README.md");
    const std::string documents =
        fileText("docs/generated_code.md") + fileText("docs/basic-source.md");
    ASSERT_FALSE(manual.empty() || readme.empty() || documents.empty());
    std::stringstream names(commandLineTargetNames());
    for (std::string name; std::getline(names, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        EXPECT_TRUE(manual.find("\n.B " + name + "\n") != std::string::npos ||
                    manual.find("\n.BR " + name + " ,\n") != std::string::npos)
            << name;
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
    }
    for (const SourceTarget& target : sourceTargets()) {
        const std::string extension = std::string("menu.") + target.extension;
        EXPECT_NE(manual.find(extension), std::string::npos) << extension;
        EXPECT_NE(readme.find(extension), std::string::npos) << extension;
        EXPECT_NE(documents.find("choice " + std::string(1, target.key) + ")"), std::string::npos)
            << target.label;
    }
}
