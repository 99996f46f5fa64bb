// A storm of keys through a real terminal: thousands of keys as fast as tmux sends them,
// every kind the editor knows, in any mode. Afterwards the program still answers at
// once, its menu opens, and quitting gives the terminal back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace {

using tmuxpane::Pane;
using tmuxpane::quoted;

struct StormKey {
    bool named;       // a tmux key name, or one character of text
    std::string key;  // the name, or the character
};

std::vector<std::string> namedKeys() {
    std::vector<std::string> names = {"Up",     "Down",   "Left",   "Right",  "Home",   "End",
                                      "PgUp",   "PgDn",   "IC",     "DC",     "BSpace", "Enter",
                                      "Escape", "Tab",    "BTab",   "Space",  "C-Left", "C-Right",
                                      "C-Up",   "C-Down", "C-PgUp", "C-PgDn", "C-Home", "C-End"};
    for (int f = 1; f <= 12; ++f) {
        for (const char* mod : {"", "S-", "C-", "M-"})
            names.push_back(mod + ("F" + std::to_string(f)));
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        names.push_back(std::string("M-") + c);
        names.push_back(std::string("C-") + c);
    }
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("M-") + c);
    return names;
}

// Mode keys come often, so the storm opens every panel; no '/' (every name typed into a
// prompt stays in the scratch directory) and no Q (the menu would quit).
std::vector<StormKey> terminalStorm(unsigned seed, int count) {
    const std::vector<std::string> names = namedKeys();
    const std::vector<std::string> modes = {"F1",     "F3", "F5", "F7", "F8", "F9", "F10", "Enter",
                                            "Escape", "E",  "R",  "S",  "T",  "D",  "H"};
    std::string text;
    for (int c = 0x20; c < 0x7F; ++c) {
        if (c != '/' && c != 'Q' && c != 'q') text += static_cast<char>(c);
    }
    std::mt19937 random(seed);
    std::vector<StormKey> keys;
    for (int i = 0; i < count; ++i) {
        const auto roll = random() % 100;
        if (roll < 15) {
            keys.push_back({true, modes[random() % modes.size()]});
        } else if (roll < 50) {
            keys.push_back({true, names[random() % names.size()]});
        } else {
            keys.push_back({false, std::string(1, text[random() % text.size()])});
        }
    }
    return keys;
}

// Sends the keys in bursts of 40 per send-keys; a lone ';' would end tmux's command.
void send(Pane& pane, const std::vector<StormKey>& keys) {
    for (std::size_t i = 0; i < keys.size();) {
        std::string args;
        for (int n = 0; n < 40 && i < keys.size(); ++n, ++i) {
            args += " " + quoted(keys[i].key == ";" ? "\\;" : keys[i].key);
        }
        pane.keys(args);
    }
}

// Closes whatever is open without Esc, which two at a time would read as Alt-Esc: Enter
// ends prompts, questions, the panel and a floating block, F6 a marked one, E leaves the
// menu. Then F10 must open the menu and E close it; true when both happened.
bool backToEditing(Pane& pane) {
    pane.keys("Enter F6 Enter E F10");
    if (!pane.waitForText("dit screen", 3)) return false;
    pane.keys("E");
    return pane.waitFor([&] { return pane.screenText().find("dit screen") == std::string::npos; },
                        3);
}

bool quitAsked(Pane& pane) {
    pane.keys("F10 Q");
    return pane.waitFor(
        [&] {
            const std::string text = pane.screenText();
            return text.find("SAVE WORK SCREEN ?") != std::string::npos ||
                   text.find("EXIT=") != std::string::npos;
        },
        3);
}

class TerminalStorm : public TmuxTest {};

TEST_F(TerminalStorm, TheProgramAnswersAfterThousandsOfKeys) {
    Pane pane;
    pane.start("");
    ASSERT_TRUE(pane.waitForText("F1-help", 10)) << pane.screenText();
    send(pane, terminalStorm(7, 3000));
    // Keys of the storm may still be on their way: each try ends when they have run out.
    bool quitting = false;
    for (int attempt = 0; attempt < 10 && !quitting; ++attempt) {
        quitting = backToEditing(pane) && quitAsked(pane);
    }
    ASSERT_TRUE(quitting) << pane.screenText();
    if (pane.screenText().find("SAVE WORK SCREEN ?") != std::string::npos) pane.keys("N Enter");
    pane.expectTerminalGivenBack("EXIT=0");
}

}  // namespace
