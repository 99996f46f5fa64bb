// What the terminal sends, cut into whole pieces: what the library may read, pasted
// characters, mouse reports and the replies that are dropped, whatever the reads.
#include "terminal/input_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/terminal_codec.h"

namespace {

using Kind = InputPiece::Kind;

struct Split {
    std::vector<InputPiece> pieces;
    bool waiting = false;

    // The library's bytes, all pieces together.
    std::string library() const {
        std::string all;
        for (const InputPiece& piece : pieces) {
            if (piece.kind == Kind::library) all += piece.bytes;
        }
        return all;
    }
    // One word per piece that is not for the library: "key:Escape", "paste1:a",
    // "mouse", "dropped".
    std::vector<std::string> others() const {
        std::vector<std::string> words;
        for (const InputPiece& piece : pieces) {
            switch (piece.kind) {
                case Kind::library:
                    break;
                case Kind::key:
                    words.push_back("key:" + piece.bytes);
                    break;
                case Kind::pasted:
                    words.push_back("paste" + std::to_string(piece.paste) + ":" + piece.bytes);
                    break;
                case Kind::mouse:
                    words.push_back("mouse");
                    break;
                case Kind::dropped:
                    words.push_back("dropped");
                    break;
            }
        }
        return words;
    }
};

// Feeds the reads one after another; with expireAtEnd, the wait for more then ends.
Split split(const std::vector<std::string>& reads, bool expireAtEnd = false, bool utf8 = true) {
    InputSplitter splitter(utf8, false);
    Split result;
    auto take = [&](const InputPiece& piece) { result.pieces.push_back(piece); };
    for (const std::string& read : reads) splitter.feed(read.data(), read.size(), take);
    if (expireAtEnd) splitter.expire(take);
    result.waiting = splitter.waiting();
    return result;
}

std::string times(int count, const std::string& unit) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

TEST(InputSplitter, BurstsReachTheLibraryWholeInPiecesItTakes) {
    const std::string bursts[] = {
        times(5, std::string(79, 'y') + "\r"),
        times(86, "\x1b[C"),
        times(120, "\xe2\x96\x91"),
        times(500, "\x1b[1;5D"),
    };
    for (const std::string& burst : bursts) {
        const Split result = split({burst});
        EXPECT_EQ(result.library(), burst);
        EXPECT_TRUE(result.others().empty());
        EXPECT_FALSE(result.waiting);
        const std::size_t unit = burst[0] == 'y' ? 1 : burst.find(burst[0], 1);
        for (const InputPiece& piece : result.pieces) {
            EXPECT_LE(piece.bytes.size(), InputSplitter::maxPush);
            EXPECT_EQ(piece.bytes.size() % unit, 0u) << "a piece ends inside a key";
        }
    }
}

TEST(InputSplitter, RepliesAndReportsAreDroppedWhole) {
    const char* replies[] = {
        "\x1b[?64;1;2;6;9;15;18;21;22c",   // device attributes
        "\x1b[>41;379;0c",                 // secondary device attributes
        "\x1b[?25;1$y",                    // the cursor's visibility, as xterm reports it
        "\x1b[?69;2$y",                    //
        "\x1bP1$r2 q\x1b\\",               // the cursor's shape (DECRQSS)
        "\x1bP1$r0;38:2:0:1:2m\x1b\\",     // the pen (DECRQSS)
        "\x1bP>|xterm(379)\x1b\\",         // the terminal's version
        "\x1b]11;rgb:0000/0000/0000\x07",  // the background colour
        "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",
        "\x1b[I",  // focus in and out
        "\x1b[O",
        "\x1b[0n",  // status report
        "\x1b[8;25;80t",
        "\x1b[?0u",  // the keyboard protocol's flags
        "\x1b[12;40x",
        "\x1b[201~",  // the end of a paste that never began
    };
    for (const char* reply : replies) {
        const Split result = split({std::string("a") + reply + "b"});
        EXPECT_EQ(result.library(), "ab") << ::testing::PrintToString(std::string(reply));
        EXPECT_EQ(result.others(), std::vector<std::string>{"dropped"})
            << ::testing::PrintToString(std::string(reply));
    }
}

TEST(InputSplitter, MouseReportsComeParsedInTheirPlace) {
    const Split result = split({"a\x1b[<0;10;10Mb\x1b[M !!c\x1b[32;2;3Md"});
    EXPECT_EQ(result.library(), "abcd");
    EXPECT_EQ(result.others(), (std::vector<std::string>{"mouse", "mouse", "mouse"}));
    EXPECT_EQ(result.pieces[1].mouse, (MouseReport{MouseReport::Action::press, 1, 9, 9, 0}));
    EXPECT_EQ(result.pieces[1].bytes, "\x1b[<0;10;10M");
}

TEST(InputSplitter, APasteIsTypedTextWithItsLineEnds) {
    const Split result =
        split({"x\x1b[200~a\r\nb\nc\td\x1b[A\x01\x7f\xc3\xa9\x1b[201~y\x1b[200~z\x1b[201~"});
    EXPECT_EQ(result.library(), "xy");
    EXPECT_EQ(result.others(),
              (std::vector<std::string>{"paste1:a", "paste1:\r", "paste1:b", "paste1:\r",
                                        "paste1:c", "paste1:\t", "paste1:d", "paste1:[", "paste1:A",
                                        "paste1:\xc3\xa9", "paste2:z"}));
}

TEST(InputSplitter, APasteGoesOnAcrossReads) {
    const Split result =
        split({"\x1b[20", "0~a\r", "\n\xe2\x96", "\x91\x1b[20", "1x\x1b[2", "01~b"});
    EXPECT_EQ(result.library(), "b");
    EXPECT_EQ(result.others(),
              (std::vector<std::string>{"paste1:a", "paste1:\r", "paste1:\xe2\x96\x91", "paste1:[",
                                        "paste1:2", "paste1:0", "paste1:1", "paste1:x"}));
    EXPECT_FALSE(result.waiting);  // a paste waits longer: its caller ends it
}

// A paste whose end marker is lost ends when its caller says so; keys are keys again,
// and the late end marker is dropped.
TEST(InputSplitter, AnUnfinishedPasteEndsWhenItsCallerSaysSo) {
    InputSplitter splitter(true, false);
    Split result;
    auto take = [&](const InputPiece& piece) { result.pieces.push_back(piece); };
    auto feed = [&](const std::string& bytes) { splitter.feed(bytes.data(), bytes.size(), take); };
    feed("\x1b[200~ab\x1b[20");
    EXPECT_TRUE(splitter.pasting());
    splitter.endPaste();
    EXPECT_FALSE(splitter.pasting());
    feed("\x1b[21~x\x1b[201~");
    EXPECT_EQ(result.library(), "\x1b[21~x");
    EXPECT_EQ(result.others(), (std::vector<std::string>{"paste1:a", "paste1:b", "dropped"}));
    // The terminal gives a paste far longer than a cut sequence to go on.
    TerminalCodec terminal("xterm-256color", true);
    terminal.pushInput("\x1b[200~a", 7);
    EXPECT_GT(terminal.inputTimeoutMs(), 100);
    terminal.pushInput("\x1b[201~", 6);
    EXPECT_EQ(terminal.inputTimeoutMs(), -1);
}

TEST(InputSplitter, WhatIsCutShortWaitsThenIsDecided) {
    struct Case {
        const char* bytes;
        std::vector<std::string> decided;
    };
    const Case cases[] = {
        {"\x1b", {"key:Escape"}},        {"\x1b\x1b", {"key:M-Escape"}}, {"\x1b[", {"key:M-["}},
        {"\x1bO", {"key:M-O"}},          {"\x1bP", {"key:M-P"}},         {"\x1b]", {"key:M-]"}},
        {"\x1b[12;", {"dropped"}},       {"\x1b[<0;10;1", {"dropped"}},  {"\x1bP1$r", {"dropped"}},
        {"\x1b]11;rgb:00", {"dropped"}}, {"\x1b[M!", {"dropped"}},       {"\xe2\x96", {"dropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_TRUE(split({c.bytes}).waiting);
        const Split decided = split({c.bytes}, true);
        EXPECT_FALSE(decided.waiting);
        EXPECT_EQ(decided.library(), "");
        EXPECT_EQ(decided.others(), c.decided);
    }
}

TEST(InputSplitter, EscFollowedAtOnceIsAltWithTheKey) {
    EXPECT_EQ(split({"\x1bq\x1b\xc3\xa9\x1b\x1b[A\x1b\x7f"}).library(),
              "\x1bq\x1b\xc3\xa9\x1b\x1b[A\x1b\x7f");
    // ESC P and ESC ] begin a reply only with a parameter after them.
    const Split alt = split({"\x1bPq\x1b]x"});
    EXPECT_EQ(alt.library(), "qx");
    EXPECT_EQ(alt.others(), (std::vector<std::string>{"key:M-P", "key:M-]"}));
    EXPECT_EQ(split({"\x1b\x1bx"}).others(), std::vector<std::string>{"key:M-Escape"});
}

TEST(InputSplitter, WithoutUtf8EachByteIsACharacter) {
    const Split typed = split({"\xe9\x1b\xe9"}, false, false);
    EXPECT_EQ(typed.library(), "\xe9\x1b\xe9");
    EXPECT_EQ(split({"\x1b[200~\xe9\x1b[201~"}, false, false).others(),
              std::vector<std::string>{"paste1:\xc3\xa9"});
}

// Through the library and the key decoding: pasted text is typed, never read as keys.
TEST(InputSplitter, PastedCharactersDecodeAsTypedOnes) {
    TerminalCodec terminal("xterm-256color", true);
    const std::string paste = "\x1b[200~Hi\xe2\x82\xac\r\n\xe2\x96\x91\x1bq\x1b[201~q";
    terminal.pushInput(paste.data(), paste.size());
    const std::vector<InputKey> keys = decodeInputKeys(terminal.takeEvents());
    ASSERT_EQ(keys.size(), 7u);  // the euro sign has no code page 437 byte: a '?'
    const KeyCode codes[] = {'H', 'i', '?', keys::enter, 0xB0, 'q', 'q'};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].code, codes[i]) << i;
        EXPECT_EQ(keys[i].paste, i < 6 ? 1u : 0u) << i;
    }
}

// Pasted art keeps its columns: what the code page lacks becomes a look-alike or one '?'
// per column (two for a wide character, none for a combining mark), so the characters
// after it stay where they stood.
TEST(InputSplitter, PastedArtKeepsItsColumns) {
    TerminalCodec terminal("xterm-256color", true);
    const std::string bytes =
        "\x1b[200~|\u20AC|\U0001F600|\u4E2D\u6587|e\u0301|\u201Cx\u201D|\u00A0|\u2013|\u2014|"
        "\x1b[201~\u20AC";
    terminal.pushInput(bytes.data(), bytes.size());
    std::string typed;
    for (const InputKey& key : decodeInputKeys(terminal.takeEvents())) {
        typed += static_cast<char>(key.code);
        EXPECT_EQ(key.paste, 1u);  // the euro sign typed after the paste gives nothing
    }
    // The en dash has a look-alike; the em dash would be two ("--"): it is one '?'.
    EXPECT_EQ(typed, "|?|??|????|e|\"x\"|\xFF|-|?|");
}

// Mouse reports come among the keys in their place, as the mouse pseudo-key with the
// report; inside a paste the same bytes are pasted text.
TEST(InputSplitter, MouseReportsDecodeAsTheMousePseudoKey) {
    TerminalCodec terminal("xterm-256color", true);
    const std::string bytes =
        "a\x1b[<0;10;5M\x1b[<32;12;6M\x1b[A\x1b[<0;12;6m\x1b[200~\x1b[<0;1;1M\x1b[201~b";
    terminal.pushInput(bytes.data(), bytes.size());
    const std::vector<InputKey> keys = decodeInputKeys(terminal.takeEvents());
    using Action = MouseReport::Action;
    const InputKey want[] = {
        {'a', 0, {}},
        {keys::mouse, 0, {Action::press, 1, 4, 9, 0}},
        {keys::mouse, 0, {Action::drag, 1, 5, 11, 0}},
        {keys::up, 0, {}},
        {keys::mouse, 0, {Action::release, 1, 5, 11, 0}},
    };
    ASSERT_GE(keys.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(keys[i].code, want[i].code) << i;
        EXPECT_EQ(keys[i].paste, want[i].paste) << i;
        EXPECT_EQ(keys[i].mouse, want[i].mouse) << i;
    }
    std::string pasted;
    for (std::size_t i = std::size(want); i < keys.size(); ++i) {
        EXPECT_NE(keys[i].code, keys::mouse) << i;
        if (keys[i].paste != 0) pasted += static_cast<char>(keys[i].code);
    }
    EXPECT_EQ(pasted, "[<0;1;1M");  // a pasted ESC is no character
    EXPECT_EQ(keys.back().code, 'b');
    EXPECT_EQ(keys.back().paste, 0u);
}

}  // namespace
