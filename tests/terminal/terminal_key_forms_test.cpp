// What seven terminals send on their own defaults for the editor's keys, captured from
// the real terminals (Alt with Esc first where the program asks for it): every byte
// form gives the key's PC code under the TERM the terminal sets, and where a terminal
// keeps a key for itself, its documented alternate arrives. `scripts/real_terminals.py
// --capture` writes the table anew.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/terminal_codec.h"

namespace {

struct Captured {
    std::string terminal, term, key;
    std::string bytes;  // empty: the terminal keeps the key for itself
    KeyCode code = 0;
};

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::vector<Captured> capturedKeys() {
    std::ifstream file(KELVASTRUM_CAPTURED_KEYS);
    std::vector<Captured> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Captured row;
        std::string hex, code;
        fields >> row.terminal >> row.term >> row.key >> hex >> code;
        if (hex != "-") {
            row.bytes = fromHex(hex);
            row.code = static_cast<KeyCode>(std::stoi(code, nullptr, 16));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TerminalKeyForms, EveryCapturedFormGivesItsKey) {
    const std::vector<Captured> rows = capturedKeys();
    ASSERT_FALSE(rows.empty()) << "no fixtures in " << KELVASTRUM_CAPTURED_KEYS;
    for (const Captured& row : rows) {
        if (row.bytes.empty()) continue;
        EXPECT_EQ(decodeTerminalBytes(row.term, row.bytes), std::vector<KeyCode>{row.code})
            << row.terminal << " (TERM=" << row.term << ") " << row.key << " sends "
            << ::testing::PrintToString(row.bytes);
    }
}

// A key a terminal keeps has an alternate that it does not keep: Alt-K for F1, Alt-M for
// F10, Alt-Shift with the letter for Alt with a letter.
TEST(TerminalKeyForms, WhereATerminalKeepsAKeyItsAlternateArrives) {
    std::map<std::string, std::set<std::string>> arriving, kept;
    for (const Captured& row : capturedKeys()) {
        (row.bytes.empty() ? kept : arriving)[row.terminal].insert(row.key);
    }
    const std::map<std::string, std::string> alternates = {
        {"F1", "Alt-K"},          {"F10", "Alt-M"},         {"Alt-E", "Alt-Shift-E"},
        {"Alt-A", "Alt-Shift-A"}, {"Alt-T", "Alt-Shift-T"}, {"Alt-V", "Alt-Shift-V"},
        {"Alt-F", "Alt-Shift-F"}, {"Alt-S", "Alt-Shift-S"},
    };
    for (const auto& [terminal, keys] : kept) {
        for (const std::string& key : keys) {
            auto alternate = alternates.find(key);
            if (alternate == alternates.end()) continue;  // a key the editor does without
            EXPECT_TRUE(arriving[terminal].contains(alternate->second))
                << terminal << " keeps " << key << " and " << alternate->second;
        }
    }
}

}  // namespace
