// Garbled terminal input never crashes the key decoding: control sequences with
// intermediate bytes, which the terminal library misreads as keys, are cut off, and
// every real key still decodes.
#include "terminal/input_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/tickit_terminal.h"

namespace {

std::string guarded(const std::string& bytes) {
    InputGuard guard;
    return guard.filter(bytes.data(), bytes.size());
}

TEST(InputGuard, SequencesTheLibraryMisreadsAreCutOff) {
    struct Case {
        const char* bytes;
        const char* passed;
    };
    const Case cases[] = {
        {"\x1b[*P", "\x1b[z"},
        {"\x1b[1;2$A", "\x1b[1;2z"},
        {"\x1b[?5 !Hx", "\x1b[?5zx"},
        {"\x9b*P", "\x9bz"},
        {"\x1b\x9b*P", "\x1b\x9bz"},
        // The library reads any byte up to the final as part of the sequence.
        {"\x9b'''\xf6"
         "E",
         "\x9bz"},
        {"+#\x9b#\x9b"
         "D",
         "+#\x9bz"},
        {"\x1b['\x1bS'", "\x1b[z'"},
        // Left alone: keys, answers of the terminal, text.
        {"\x1b[A\x1b[1;5D\x1b[15~\x1bOP", "\x1b[A\x1b[1;5D\x1b[15~\x1bOP"},
        {"\x1b[2$", "\x1b[2$"},          // rxvt's Shift-Insert
        {"\x1b[2$a", "\x1b[2$a"},        // ... and a typed letter
        {"\x1b[?1;2$y", "\x1b[?1;2$y"},  // a mode report
        {"\x1b[1 q", "\x1b[1 q"},
        {"\x1bP1$r0m\x1b\\", "\x1bP1$r0m\x1b\\"},
        {"\xc4\x9b*P", "\xc4\x9b*P"},  // U+011B and text: 0x9B continues the character
        {"a*P[$A", "a*P[$A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guarded(c.bytes), c.passed) << c.bytes + 1;
    }
}

TEST(InputGuard, ASequenceSplitBetweenReadsGoesOnUntilTheLibraryIsDoneWithIt) {
    InputGuard guard;
    EXPECT_EQ(guard.filter("\x1b[*", 3), "\x1b[*");
    EXPECT_EQ(guard.filter("PA", 2), "zA");

    InputGuard later;
    EXPECT_EQ(later.filter("\x1b[2$", 4), "\x1b[2$");
    later.reset();  // rxvt's Shift-Insert was read as a key
    EXPECT_EQ(later.filter("P", 1), "P");
}

// Before the guard, many of these crashed the program inside the library.
TEST(InputGuard, NoTerminalTypeCrashesOnOddBytesInASequence) {
    for (const char* term :
         {"xterm-256color", "screen", "tmux-256color", "linux", "rxvt-unicode"}) {
        SCOPED_TRACE(term);
        std::string garbage;
        std::string odd;  // bytes that are not parameters
        for (int b = 0x00; b <= 0x2F; ++b) odd += char(b);
        odd += "\x7f\x80\x9b\xc3\xf6\xff";
        for (char between : odd) {
            for (int final = 0x40; final <= 0x7E; ++final) {
                const std::string tail = std::string("1") + between + char(final);
                garbage += "\x1b[" + tail + "\x9b" + tail;
            }
        }
        decodeTerminalBytes(term, garbage);
    }
}

TEST(InputGuard, KeysAroundGarbageStillArrive) {
    EXPECT_EQ(decodeTerminalBytes("xterm-256color", "\x1b[*PA"), std::vector<KeyCode>{'A'});
    EXPECT_EQ(decodeTerminalBytes("xterm-256color", "x\x1b[1;2$A\x1b[A"),
              (std::vector<KeyCode>{'x', keys::up}));
    EXPECT_EQ(decodeTerminalBytes("rxvt-unicode", "\x1b[2$"), std::vector<KeyCode>{keys::ins});
}

}  // namespace
