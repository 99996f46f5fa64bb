// Garbled terminal input never crashes the key decoding: the sequences the terminal
// library misreads never reach it, bursts of any size reach it in pieces it takes
// whole, and every real key still decodes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "hostile_pastes.h"
#include "terminal/input_splitter.h"
#include "terminal/terminal_codec.h"

namespace {

// What the splitter hands the library, the reads given one after another.
std::string libraryInput(const std::vector<std::string>& reads, bool dollarKeys = false) {
    InputSplitter splitter(true, dollarKeys);
    std::string out;
    for (const std::string& read : reads) {
        splitter.feed(read.data(), read.size(), [&](const InputPiece& piece) {
            if (piece.kind == InputPiece::Kind::library) out += piece.bytes;
        });
    }
    return out;
}

TEST(HostileInput, SequencesTheLibraryMisreadsNeverReachIt) {
    struct Case {
        const char* bytes;
        const char* passed;
    };
    const Case cases[] = {
        {"\x1b[*P", ""},
        {"\x1b[1;2$A", ""},
        {"\x1b[?5 !Hx", "x"},
        {"\x9b*P", ""},
        {"\x9b'''\xf6"
         "E",
         "E"},
        {"+#\x9b#\x9b"
         "D",
         "+#\x1b[D"},
        {"\x1b['\x1bS'", "\x1bS'"},
        // A key by code without its code, with sub-parameters, with huge numbers.
        {"\x1b[;u\x1b[;5u\x1b[u", ""},
        {"\x1b[42222:0000000000000005u", ""},
        {"\x1b[11111111111111111111u\x1b[1;99999999999A", ""},
        {"\x1b[1114111u", "\x1b[1114111u"},
        // Control characters within a sequence are keys; the sequence goes on.
        {"\x1b[\x01\x02;u", "\x01\x02"},
        // DEL breaks a sequence off, as it does in the library.
        {"\x1b[%\x7f\x1b[.P", ""},
        {"\xfd\x9b\x1b[ P", ""},
        // Replies and reports.
        {"\x1b[?1;2$y\x1b[1 q\x1bP1$r0m\x1b\\\x1b[<0;9999;9999M", ""},
        // Keys and text pass.
        {"\x1b[A\x1b[1;5D\x1b[15~\x1bOP\x1b[97;5u", "\x1b[A\x1b[1;5D\x1b[15~\x1bOP\x1b[97;5u"},
        {"\xc4\x9b*P", "\xc4\x9b*P"},  // U+011B and text: 0x9B continues the character
        {"a*P[$A;u", "a*P[$A;u"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(libraryInput({c.bytes}), c.passed) << ::testing::PrintToString(c.bytes);
    }
}

TEST(HostileInput, RxvtShiftedKeysEndAtTheirDollar) {
    EXPECT_EQ(libraryInput({"\x1b[2$A\x1b[$C"}, true), "\x1b[2;2~A");  // in xterm's form
    EXPECT_EQ(libraryInput({"\x1b[2$A\x1b[$C"}, false), "");
}

TEST(HostileInput, ASequenceSplitBetweenReadsIsJudgedWhole) {
    EXPECT_EQ(libraryInput({"\x1b[*", "PA"}), "A");
    EXPECT_EQ(libraryInput({"\x1b", "[", "1;5", "D"}), "\x1b[1;5D");
}

// Before the guard, many of these crashed the program inside the library.
TEST(HostileInput, NoTerminalTypeCrashesOnOddBytesInASequence) {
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
        // Whatever the garbage decodes to, the keys typed after it arrive, last and in order.
        std::vector<KeyCode> keys = decodeTerminalBytes(term, garbage + "\x1b[0mZq");
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], KeyCode{'Z'});
        EXPECT_EQ(keys.back(), KeyCode{'q'});
    }
}

TEST(HostileInput, KeysAroundGarbageStillArrive) {
    EXPECT_EQ(decodeTerminalBytes("xterm-256color", "\x1b[*PA"), std::vector<KeyCode>{'A'});
    EXPECT_EQ(decodeTerminalBytes("xterm-256color", "x\x1b[1;2$A\x1b[A"),
              (std::vector<KeyCode>{'x', keys::up}));
    EXPECT_EQ(decodeTerminalBytes("rxvt-unicode", "\x1b[2$"), std::vector<KeyCode>{keys::ins});
    EXPECT_EQ(decodeTerminalBytes("rxvt-unicode", "\x1b[2$A"),
              (std::vector<KeyCode>{keys::ins, 'A'}));
    // Shift-PgDn, which the library's tables lack, crashed it with the key after it; in
    // xterm's form it is PgDn.
    EXPECT_EQ(decodeTerminalBytes("rxvt-unicode", "\x1b[6$C"),
              (std::vector<KeyCode>{keys::pgDn, 'C'}));
}

// Reads around the library's 256-byte buffer: before, many of these crashed it.
TEST(HostileInput, BurstsInReadsOfAnySizeNeitherCrashNorLoseKeys) {
    const std::string paste = std::string(255, 'a') + "\x1b" + std::string(3839, 'b') + "[*P";
    for (std::size_t read : {4095u, 4096u, 257u, 256u, 255u, 1u}) {
        const std::vector<KeyCode> keys = decodeTerminalBytes("xterm-256color", paste, read);
        ASSERT_EQ(keys.size(), 255u + 1 + 3838 + 3) << read;
        EXPECT_EQ(keys[255], 0x3000) << read;  // Alt-B
        EXPECT_EQ(keys.back(), 'P') << read;
    }
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        const std::size_t read = 250 + i % 23;
        decodeTerminalBytes(i % 2 == 0 ? "xterm-256color" : "rxvt-unicode",
                            hostile::paste(random, read), read);
    }
}

}  // namespace
