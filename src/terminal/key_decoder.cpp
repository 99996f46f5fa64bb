#include "terminal/key_decoder.h"

#include <array>
#include <cctype>
#include <string_view>

#include "console/cp437_glyphs.h"
#include "console/cp437_lookalike.h"
#include "console/key_codes.h"

namespace {

constexpr int shiftMod = 1;
constexpr int altMod = 2;
constexpr int ctrlMod = 4;

struct NamedKey {
    std::string_view name;
    KeyCode plain, ctrl, alt;  // 0 where the PC has no code
};

// Shift with a cursor key gives the plain key, as on a PC with Num Lock off. "Find"
// and "Select" are what Home and End send as ESC [1~ and ESC [4~ under xterm's
// terminfo (as in tmux with TERM=xterm-256color).
constexpr std::array<NamedKey, 17> namedKeys = {{
    {"Up", keys::up, 0x8D00, 0x9800},
    {"Down", keys::down, 0x9100, 0xA000},
    {"Left", keys::left, keys::ctrlLeft, 0x9B00},
    {"Right", keys::right, keys::ctrlRight, 0x9D00},
    {"Home", keys::home, keys::ctrlHome, 0x9700},
    {"Find", keys::home, keys::ctrlHome, 0x9700},
    {"End", keys::end, keys::ctrlEnd, 0x9F00},
    {"Select", keys::end, keys::ctrlEnd, 0x9F00},
    {"PageUp", keys::pgUp, keys::ctrlPgUp, 0x9900},
    {"PageDown", keys::pgDn, keys::ctrlPgDn, 0xA100},
    {"Insert", keys::ins, 0x9200, 0xA200},
    {"Delete", keys::del, 0x9300, 0xA300},
    {"Enter", keys::enter, 0x000A, 0x1C00},
    {"Tab", keys::tab, 0x9400, 0xA500},
    {"Backspace", keys::backspace, 0x007F, 0x0E00},
    {"Escape", keys::esc, 0, 0x0100},
    {"Space", 0x0020, 0, 0x3900},
}};

// The PC scan codes of the keys Alt combines with, by the character on the key.
KeyCode altScanCode(char c) {
    constexpr std::string_view topRow = "qwertyuiop[]";     // 0x10..0x1B
    constexpr std::string_view homeRow = "asdfghjkl;'`";    // 0x1E..0x29
    constexpr std::string_view bottomRow = "\\zxcvbnm,./";  // 0x2B..0x35
    constexpr std::string_view digitRow = "1234567890-=";   // 0x78..0x83
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto code = [](std::size_t first, std::size_t index) {
        return static_cast<KeyCode>((first + index) << 8);
    };
    if (auto i = topRow.find(c); i != std::string_view::npos) return code(0x10, i);
    if (auto i = homeRow.find(c); i != std::string_view::npos) return code(0x1E, i);
    if (auto i = bottomRow.find(c); i != std::string_view::npos) return code(0x2B, i);
    if (auto i = digitRow.find(c); i != std::string_view::npos) return code(0x78, i);
    return 0;
}

// Ctrl with a character key: the control code (Ctrl-A 0x01 ... Ctrl-_ 0x1F); Ctrl-@
// and Ctrl-Space have no character on a PC and give the scan code of the 2 key.
KeyCode ctrlCharacter(char c) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
        return static_cast<KeyCode>(std::toupper(static_cast<unsigned char>(c)) & 0x1F);
    }
    switch (c) {
        case '[':
            return 0x1B;
        case '\\':
            return 0x1C;
        case ']':
            return 0x1D;
        case '^':
            return 0x1E;
        case '_':
            return 0x1F;
        case ' ':
        case '@':
            return 0x0300;
        default:
            return 0;
    }
}

// F1..F12 and the numbers terminfo gives the modified ones: F13-F24 Shift, F25-F36
// Ctrl, F49-F60 Alt (F37-F48, Ctrl-Shift, have no PC code).
KeyCode functionKey(int number, int mods) {
    if (number > 12) {
        int group = (number - 1) / 12;
        number = (number - 1) % 12 + 1;
        if (group == 1) mods |= shiftMod;
        if (group == 2) mods |= ctrlMod;
        if (group == 3) return 0;
        if (group == 4) mods |= altMod;
        if (group > 4) return 0;
    }
    if (number < 1 || number > 12) return 0;
    struct Row {
        KeyCode first10, f11;
    };
    // Each row: F1 of the range, then F11 (F12 follows F11).
    Row row = {keys::f1, keys::f11};
    if (mods == shiftMod)
        row = {keys::shiftF1, 0x8700};
    else if (mods == ctrlMod)
        row = {keys::ctrlF1, 0x8900};
    else if (mods == altMod)
        row = {keys::altF1, 0x8B00};
    else if (mods != 0)
        return 0;
    if (number <= 10) return static_cast<KeyCode>(row.first10 + ((number - 1) << 8));
    return static_cast<KeyCode>(row.f11 + ((number - 11) << 8));
}

KeyCode namedKey(std::string_view name, int mods) {
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int number = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
            number = number * 10 + (c - '0');
        }
        return functionKey(number, mods);
    }
    for (const NamedKey& key : namedKeys) {
        if (key.name != name) continue;
        int withoutShift = mods & ~shiftMod;
        if (name == "Tab" && mods == shiftMod) return keys::shiftTab;
        if (name == "Backspace" && mods == (altMod | shiftMod)) return keys::altShiftBackspace;
        if (withoutShift == 0) return key.plain;
        if (withoutShift == ctrlMod) return key.ctrl;
        if (withoutShift == altMod) return key.alt;
        return 0;
    }
    return 0;
}

KeyCode characterKey(char c, int mods) {
    if (mods == altMod || mods == (altMod | shiftMod)) return altScanCode(c);
    if ((mods & ~shiftMod) == ctrlMod) return ctrlCharacter(c);
    return 0;
}

KeyCode textKey(const std::string& text) {
    int byte = unicodeToCp437(firstCodePoint(text));
    return byte < 0 ? 0 : static_cast<KeyCode>(byte);
}

}  // namespace

KeyCode decodeKeyEvent(const TermKeyEvent& event) {
    if (event.text) return textKey(event.name);
    std::string_view name = event.name;
    int mods = 0;
    while (name.size() > 2 && name[1] == '-') {
        if (name[0] == 'S')
            mods |= shiftMod;
        else if (name[0] == 'C')
            mods |= ctrlMod;
        else if (name[0] == 'M')
            mods |= altMod;
        else
            break;
        name.remove_prefix(2);
    }
    if (name.size() == 1) return characterKey(name[0], mods);
    return namedKey(name, mods);
}

namespace {

bool isSingleCharacter(const TermKeyEvent& event, char low, char high) {
    return event.text && event.name.size() == 1 && event.name[0] >= low && event.name[0] <= high;
}

// ESC O then one character: rxvt's Ctrl-arrows, or an unknown key.
KeyCode ss3Key(char final) {
    switch (final) {
        case 'a':
            return 0x8D00;
        case 'b':
            return 0x9100;
        case 'c':
            return keys::ctrlRight;
        case 'd':
            return keys::ctrlLeft;
        default:
            return 0;
    }
}

// Skips the rest of an unknown CSI sequence that starts at events[i] (just after the
// ESC [): parameter and intermediate bytes, then one final byte.
std::size_t skipControlSequence(std::span<const TermKeyEvent> events, std::size_t i) {
    while (i < events.size() && isSingleCharacter(events[i], 0x20, 0x3F)) ++i;
    if (i < events.size() && isSingleCharacter(events[i], 0x40, 0x7E)) ++i;
    return i;
}

}  // namespace

std::vector<KeyCode> decodeKeyBatch(std::span<const TermKeyEvent> events) {
    std::vector<KeyCode> codes;
    for (std::size_t i = 0; i < events.size();) {
        const TermKeyEvent& event = events[i++];
        if (event.mouse) continue;
        const bool more = i < events.size();
        if (!event.text && event.name == "M-O" && more && events[i].text) {
            if (KeyCode key = ss3Key(events[i].name[0]); key != 0) codes.push_back(key);
            ++i;
            continue;
        }
        if (!event.text && event.name == "M-[" && more) {
            // The Linux console's F1-F5 are ESC [ [ A..E.
            if (isSingleCharacter(events[i], '[', '[')) ++i;
            i = skipControlSequence(events, i);
            continue;
        }
        if (event.text && event.paste != 0) {
            // Pasted art keeps its columns: a character the code page lacks types its
            // look-alike, or a '?' for each column it takes.
            for (char byte : cp437Lookalike(firstCodePoint(event.name))) {
                if (byte != 0) codes.push_back(static_cast<unsigned char>(byte));
            }
            continue;
        }
        if (KeyCode key = decodeKeyEvent(event); key != 0) codes.push_back(key);
    }
    return codes;
}

std::vector<InputKey> decodeInputKeys(const std::vector<TermKeyEvent>& events) {
    std::vector<InputKey> input;
    for (auto run = events.begin(); run != events.end();) {
        if (run->mouse) {
            input.push_back({keys::mouse, 0, *run->mouse});
            ++run;
            continue;
        }
        auto end = run;
        while (end != events.end() && end->paste == run->paste && !end->mouse) ++end;
        for (KeyCode code : decodeKeyBatch(std::span<const TermKeyEvent>(run, end)))
            input.push_back({code, run->paste});
        run = end;
    }
    return input;
}
