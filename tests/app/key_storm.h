// Random key scripts for storm tests and the whole-program fuzzer: every key the editor
// knows, in any order, from a fixed seed. No key is '/', so a file name typed into a
// prompt always names a file in the current directory.
#pragma once

#include <random>
#include <vector>

#include "console/cell.h"
#include "console/key_codes.h"

// Keys a PC keyboard sends that the editor, its panels and its menu act on or type.
inline std::vector<KeyCode> everyKnownKey() {
    std::vector<KeyCode> pool;
    for (int c = 1; c <= 0xFF; ++c) {
        if (c != '/') pool.push_back(static_cast<KeyCode>(c));
    }
    for (int scan = 0x3B; scan <= 0x71; ++scan) pool.push_back(static_cast<KeyCode>(scan << 8));
    for (int scan = 0x10; scan <= 0x32; ++scan) pool.push_back(static_cast<KeyCode>(scan << 8));
    for (int scan = 0x73; scan <= 0x86; ++scan) pool.push_back(static_cast<KeyCode>(scan << 8));
    pool.push_back(keys::shiftTab);
    return pool;
}

// Keys that change modes, weighted up so the storm reaches every panel often.
inline std::vector<KeyCode> modeKeys() {
    return {keys::f1,  keys::f3,    keys::f5,  keys::f6,   keys::f7,   keys::f8,   keys::f9,
            keys::f10, keys::enter, keys::esc, keys::pgUp, keys::pgDn, 'R',        'S',
            'T',       'D',         'E',       'H',        '1',        '2',        '3',
            '4',       'Y',         keys::del, keys::up,   keys::down, keys::left, keys::right};
}

// Closes whatever is open (help, panel, prompt, question, block, menu, listing) and
// returns to editing; then F10, Q and a "no" to the save question end the program.
inline std::vector<KeyCode> settleAndQuit() {
    std::vector<KeyCode> keys;
    for (int i = 0; i < 4; ++i) {
        keys.insert(keys.end(), {keys::esc, keys::esc, keys::f6, keys::enter, keys::esc, 'E'});
    }
    keys.insert(keys.end(), {keys::f10, 'Q', 'N', keys::enter});
    return keys;
}

struct StormStep {
    KeyCode key;  // 0 for a pause
    int pauseMs;
};

// count steps from seed: mostly keys, now and then a pause long enough for a message
// or a title to time out.
inline std::vector<StormStep> keyStorm(unsigned seed, int count) {
    const std::vector<KeyCode> all = everyKnownKey();
    const std::vector<KeyCode> modes = modeKeys();
    std::mt19937 random(seed);
    std::vector<StormStep> steps;
    for (int i = 0; i < count; ++i) {
        const auto roll = random() % 100;
        if (roll < 2) {
            steps.push_back({0, static_cast<int>(random() % 2500)});
        } else if (roll < 30) {
            steps.push_back({modes[random() % modes.size()], 0});
        } else {
            steps.push_back({all[random() % all.size()], 0});
        }
    }
    return steps;
}
