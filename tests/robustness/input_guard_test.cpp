// Garbled terminal input never crashes the key decoding: the sequences the terminal
// library misreads are ended harmlessly, and every real key still decodes.
#include "terminal/input_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/tickit_terminal.h"

namespace {

// What the guard hands on. The library is taken to wait whenever it is asked, unless
// answers say otherwise (one answer per question, in order).
std::string guarded(const std::string& bytes, std::vector<bool> answers = {}) {
    InputGuard guard;
    std::string out;
    std::size_t asked = 0;
    guard.feed(bytes.data(), bytes.size(), [&](const std::string& piece) {
        out += piece;
        return asked < answers.size() ? answers[asked++] : true;
    });
    return out;
}

TEST(InputGuard, SequencesTheLibraryMisreadsEndHarmlessly) {
    struct Case {
        const char* bytes;
        const char* passed;
    };
    const Case cases[] = {
        {"\x1b[*P", "\x1b[*z"},
        {"\x1b[1;2$A", "\x1b[1;2$z"},
        {"\x1b[?5 !Hx", "\x1b[?5 !zx"},
        {"\x9b*P", "\x9b*z"},
        {"\x1b\x9b*P", "\x1b\x9b*z"},
        // The library reads any byte up to the final as part of the sequence.
        {"\x9b'''\xf6"
         "E",
         "\x9b'''\xf6z"},
        {"+#\x9b#\x9b"
         "D",
         "+#\x9b#\x9bz"},
        {"\x1b['\x1bS'", "\x1b['\x1bz'"},
        // A key by code without its code.
        {"\x1b[;u", "\x1b[;z"},
        {"\x1b[;5u", "\x1b[;5z"},
        {"\x1b[42222:0000000000000005u", "\x1b[42222:0000000000000005z"},
        {"\x1b[\x01\x02;u", "\x1b[\x01\x02;z"},
        // Left alone: keys, answers of the terminal, text.
        {"\x1b[u\x1b[?u", "\x1b[z\x1b[?z"},
        {"\x1b[11111111111111111111u\x1b[1;99999999999A",
         "\x1b[11111111111111111111z\x1b[1;99999999999z"},
        {"\x1b[1114111u\x1b[<0;9999;9999M", "\x1b[1114111u\x1b[<0;9999;9999M"},
        // The library ends a sequence at DEL: what follows is a sequence of its own.
        {"\x1b[%\x7f\x1b[.P", "\x1b[%\x7f\x1b[.z"},
        // 0x9B after a lead byte is part of a character, even an old six-byte one.
        {"\xfd\x9b\x1b[ P", "\xfd\x9b\x1b[ z"},
        {"\x1b[A\x1b[1;5D\x1b[15~\x1bOP\x1b[97;5u", "\x1b[A\x1b[1;5D\x1b[15~\x1bOP\x1b[97;5u"},
        {"\x1b[2$a", "\x1b[2$a"},
        {"\x1b[?1;2$y", "\x1b[?1;2$y"},  // a mode report
        {"\x1b[1 q", "\x1b[1 q"},
        {"\x1bP1$r0m\x1b\\", "\x1bP1$r0m\x1b\\"},
        {"\xc4\x9b*P", "\xc4\x9b*P"},  // U+011B and text: 0x9B continues the character
        {"a*P[$A;u", "a*P[$A;u"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guarded(c.bytes), c.passed) << c.bytes + 1;
    }
}

TEST(InputGuard, TheLibrarySaysWhetherASequenceEndedAsAKey) {
    // rxvt: ESC [ 2 $ is Shift-Insert, so what follows is a sequence of its own.
    EXPECT_EQ(guarded("\x1b[2$A\x1b[$C", {false, true}), "\x1b[2$A\x1b[$z");
    // Elsewhere the sequence goes on to the A.
    EXPECT_EQ(guarded("\x1b[2$A", {true}), "\x1b[2$z");
}

TEST(InputGuard, ASequenceSplitBetweenReadsGoesOnUntilTheLibraryIsDoneWithIt) {
    InputGuard guard;
    std::string out;
    auto library = [&](const std::string& piece) {
        out += piece;
        return true;
    };
    guard.feed("\x1b[*", 3, library);
    guard.feed("PA", 2, library);
    EXPECT_EQ(out, "\x1b[*zA");

    out.clear();
    guard.feed("\x1b[*", 3, library);
    guard.reset();  // the library gave up waiting
    guard.feed("P", 1, library);
    EXPECT_EQ(out, "\x1b[*P");
}

// Before the guard, many of these crashed the program inside the library.
TEST(InputGuard, NoTerminalTypeCrashesOnOddBytesInASequence) {
    for (const char* term :
         {"xterm-256color", "screen", "tmux-256color", "linux", "rxvt-unicode"}) {
        SCOPED_TRACE(term);
        std::string garbage =
            "\x1b[;u\x1b[;5u\x9b;;u\x1b[2$\x1b[$C\x1b[\x1b;u\x1b[;~\x1b[u\x1b[%\x7f\x1b[.P"
            "\x1b[11111111111111111111u\x1b[51444444444444444444441u\xfd\x9b\x1b[ P"
            "\xf9\x9b\x1b[*P;\x1b[42222:000000000000000005u";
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
    EXPECT_EQ(decodeTerminalBytes("rxvt-unicode", "\x1b[2$A"),
              (std::vector<KeyCode>{keys::ins, 'A'}));
}

}  // namespace
