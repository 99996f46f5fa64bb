// Every key the editor binds, and every choice of the utilities menu, is told where a
// user looks: on the help pages, in the manual page and in the README. The keys come
// from the program's own tables, so a key added there and not described fails here,
// with its name and the place that lacks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>

#include "app/editor_loop.h"
#include "console/key_codes.h"
#include "features/help/help_page_data.h"
#include "features/menu/utilities_menu_layout.h"

namespace {

// How the documents name a key; help, where the help pages draw it otherwise (the
// first page is a picture).
struct Spelling {
    KeyCode key;
    const char* name;
    const char* help = nullptr;
};

const Spelling spellings[] = {
    {keys::up, "cursor keys"},
    {keys::down, "cursor keys"},
    {keys::left, "cursor keys"},
    {keys::right, "cursor keys"},
    {keys::home, "Home"},
    {keys::end, "End"},
    {keys::pgUp, "PgUp"},
    {keys::pgDn, "PgDn"},
    {keys::ctrlPgUp, "Ctrl-PgUp"},
    {keys::ctrlPgDn, "Ctrl-PgDn"},
    {keys::altPgUp, "Alt-PgUp"},
    {keys::altPgDn, "Alt-PgDn"},
    {keys::altHome, "Alt-Home"},
    {keys::altEnd, "Alt-End"},
    {keys::altIns, "Alt-Ins"},
    {keys::altDel, "Alt-Del"},
    {keys::ctrlLeft, "Ctrl-Left", "<-Ctrl"},
    {keys::ctrlRight, "Ctrl-Right", "Ctrl->"},
    {keys::f1, "F1"},
    {keys::f2, "F2"},
    {keys::f3, "F3"},
    {keys::f4, "F4"},
    {keys::f5, "F5"},
    {keys::f6, "F6"},
    {keys::f7, "F7"},
    {keys::f8, "F8"},
    {keys::f9, "F9"},
    {keys::f10, "F10"},
    {keys::f11, "F11"},
    {keys::f12, "F12"},
    {keys::ins, "Ins"},
    {keys::del, "Del"},
    {keys::backspace, "Backspace"},
    {keys::enter, "Enter"},
    {keys::esc, "Esc"},
    {keys::tab, "Tab"},
    {keys::altQ, "Alt-Q", "Q  W  E"},
    {keys::altE, "Alt-E", "Q  W  E"},
    {keys::altZ, "Alt-Z", "Z  X  C"},
    {keys::altC, "Alt-C", "Z  X  C"},
    {keys::altK, "Alt-K"},
    {keys::altM, "Alt-M"},
    {keys::altBackspace, "Alt-Backspace"},
    {keys::altN, "Alt-N"},
    {keys::altShiftBackspace, "Alt-Shift-Backspace"},
    {keys::mouse, "mouse"},
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether word stands in text, letter case aside, and not as a part of a longer word
// ("F1" is not in "F10", "Ins" not in "Insert").
bool mentions(const std::string& text, const std::string& word) {
    const std::string haystack = lowered(text);
    const std::string needle = lowered(word);
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        const bool startFree =
            !isWordCharacter(needle.front()) || at == 0 || !isWordCharacter(haystack[at - 1]);
        const std::size_t after = at + needle.size();
        const bool endFree = !isWordCharacter(needle.back()) || after == haystack.size() ||
                             !isWordCharacter(haystack[after]);
        if (startFree && endFree) return true;
    }
    return false;
}

// "1–4" stands for 1, 2, 3 and 4.
std::string rangesSpelledOut(const std::string& text) {
    std::string out = text;
    const std::regex range("([0-9])\u2013([0-9])");
    std::smatch found;
    while (std::regex_search(out, found, range)) {
        std::string each;
        for (char digit = found.str(1)[0]; digit <= found.str(2)[0]; ++digit) {
            each += std::string(1, digit) + " ";
        }
        out.replace(static_cast<std::size_t>(found.position(0)),
                    static_cast<std::size_t>(found.length(0)), each);
    }
    return out;
}

std::string fileText(const std::string& name) {
    std::ifstream in(std::string(KELVASTRUM_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of a help page without their colour switches ("~" and a letter).
std::vector<std::string> pageRows(const char* const* page) {
    std::vector<std::string> rows;
    for (int row = 0; row < helpPageRows; ++row) {
        rows.push_back(std::regex_replace(page[row], std::regex("~."), ""));
    }
    return rows;
}

std::string helpText() {
    std::string text;
    for (const char* const* page : {helpPage, helpPageTwo}) {
        for (const std::string& row : pageRows(page)) text += row + "\n";
    }
    return text;
}

// The manual page as it reads: roff's escapes for "-" and dashes and its font changes
// undone.
std::string manualText() {
    std::string text = fileText("kelvastrum.1");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\\(en)"), "\u2013");
    return std::regex_replace(text, std::regex(R"(\\f[BIRP]|\\c|\\&)"), "");
}

// The text from the first line starting with start up to the first line (after it)
// starting with one of ends.
std::string section(const std::string& text, const std::string& start,
                    const std::vector<std::string>& ends) {
    const std::size_t from = text.find("\n" + start);
    if (from == std::string::npos) return {};
    std::size_t to = std::string::npos;
    for (const std::string& end : ends) to = std::min(to, text.find("\n" + end, from + 1));
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Columns from..79 of a row of UTF-8 text, one character a column.
std::string columnsFrom(const std::string& row, int from) {
    int column = -1;
    for (std::size_t at = 0; at < row.size(); ++at) {
        if ((static_cast<unsigned char>(row[at]) & 0xC0) != 0x80) ++column;
        if (column == from) return row.substr(at);
    }
    return {};
}

// The utilities box of the second help page: the right-hand box, from its title to its
// bottom edge.
std::string helpUtilitiesBox() {
    std::string box;
    for (const std::string& row : pageRows(helpPageTwo)) {
        const std::string right = columnsFrom(row, 41);
        if (box.empty() && right.find("UTILITIES (F10") == std::string::npos) continue;
        box += right + "\n";
        if (right.starts_with("\u2514")) break;  // the bottom edge
    }
    return box;
}

const Spelling* spellingOf(KeyCode key) {
    for (const Spelling& spelling : spellings) {
        if (spelling.key == key) return &spelling;
    }
    return nullptr;
}

std::string hex(KeyCode key) {
    std::ostringstream text;
    text << "0x" << std::hex << std::setw(4) << std::setfill('0') << key;
    return text.str();
}

}  // namespace

TEST(DocumentedKeys, EveryEditorKeyIsOnTheHelpPagesInTheManualAndInTheReadme) {
    const std::string help = helpText();
    const std::string manual = manualText();
    const std::string readme = fileText("README.md");
    ASSERT_FALSE(manual.empty() || readme.empty()) << "kelvastrum.1 or README.md not read";
    for (const KeyCode key : editorBoundKeys()) {
        const Spelling* spelling = spellingOf(key);
        if (spelling == nullptr) {
            ADD_FAILURE() << "the editor binds key " << hex(key)
                          << ", which this test has no name for: add it to its spellings";
            continue;
        }
        const std::string name = spelling->name;
        EXPECT_TRUE(mentions(help, spelling->help != nullptr ? spelling->help : name))
            << name << " is not on the help pages";
        EXPECT_TRUE(mentions(manual, name)) << name << " is not in the manual page";
        EXPECT_TRUE(mentions(readme, name)) << name << " is not in the README";
    }
}

TEST(DocumentedKeys, EveryMenuChoiceIsInEachListOfTheUtilities) {
    std::vector<KeyCode> choices;
    for (int row = 0; row < 25; ++row) {
        if (const KeyCode key = menuChoiceAt(row, 11); key != 0) choices.push_back(key);
    }
    ASSERT_GE(choices.size(), 10u) << "the menu's choices were not found";
    const std::string manual = manualText();
    const std::string readme = fileText("README.md");
    struct Place {
        const char* name;
        std::string text;
    };
    const Place places[] = {
        {"the utilities box of the second help page", helpUtilitiesBox()},
        {"the F10 entry of the manual page", section(manual, ".BR F10", {".TP", ".PP", ".SH"})},
        {"the README's paragraph on the utilities",
         section(readme, "**Utilities (F10).**", {"\n"})},
    };
    for (const Place& place : places) {
        ASSERT_FALSE(place.text.empty()) << place.name << " was not found";
        const std::string text = rangesSpelledOut(place.text);
        for (const KeyCode key : choices) {
            const std::string name(1, static_cast<char>(key));
            EXPECT_TRUE(mentions(text, name))
                << "menu choice " << name << " is not in " << place.name << ":\n"
                << place.text;
        }
    }
}
