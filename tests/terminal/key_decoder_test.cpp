// Keys as the PC key codes the editor acts on: first the library's key events one by
// one, then whole byte sequences as real terminals send them, under several TERMs.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "terminal/terminal_codec.h"

namespace {

// One row of a table: the event's string and the code it has to give. An expected code of 0 means
// the event gives no key, so the refused cases sit in the same tables as the accepted ones.
struct EventCase {
    // A key name in the library's notation, or, in the code page test, the UTF-8 text itself; the
    // row does not say which, the loop does by calling key() or text().
    const char* name;
    KeyCode code;
};

// The flag is false for a named key and true for typed text. It keeps the two readings of one
// string apart.
TermKeyEvent key(const char* name) {
    return {false, name};
}
TermKeyEvent text(const char* utf8) {
    return {true, utf8};
}

// Find and Select count as Home and End because some terminals' Home and End arrive under those
// names. Shift is ignored on Up and on plain Backspace, but with Alt it gives Backspace a code of
// its own. A combination without a code, such as C-M-Left, has to give 0 and not fall back to
// plain Left.
TEST(KeyDecoder, NamedKeysGiveTheirPcCodes) {
    const EventCase cases[] = {
        {"F1", keys::f1},
        {"F10", keys::f10},
        {"F11", 0x8500},
        {"F12", 0x8600},
        {"Up", keys::up},
        {"Down", keys::down},
        {"Left", keys::left},
        {"Right", keys::right},
        {"Home", keys::home},
        {"End", keys::end},
        {"Find", keys::home},
        {"Select", keys::end},
        {"PageUp", keys::pgUp},
        {"PageDown", keys::pgDn},
        {"Insert", keys::ins},
        {"Delete", keys::del},
        {"Enter", keys::enter},
        {"Tab", keys::tab},
        {"S-Tab", keys::shiftTab},
        {"Backspace", 0x0008},
        {"Escape", 0x001B},
        {"C-Left", 0x7300},
        {"C-Right", 0x7400},
        {"C-PageUp", 0x8400},
        {"C-PageDown", 0x7600},
        {"C-Home", 0x7700},
        {"C-End", 0x7500},
        {"S-Up", keys::up},
        {"M-Backspace", 0x0E00},
        {"M-S-Backspace", keys::altShiftBackspace},
        {"S-Backspace", 0x0008},
        {"KP5", 0},
        {"Begin", 0},
        {"C-M-Left", 0},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(decodeKeyEvent(key(c.name)), c.code) << c.name;
    }
}

// Terminfo numbers run in blocks of twelve: F13 is Shift-F1, F25 Ctrl-F1, F49 Alt-F1. F34 is thus
// Ctrl-F10, nine after F25, and 0x5E00 + 9 * 0x100 = 0x6700. F11 and F12 lie outside that run of
// codes, so F23, F24, F35 and F60 check them separately. F37 opens the Ctrl-Shift block, which has
// no codes, just as C-S-F1 has none.
TEST(KeyDecoder, ModifiedFunctionKeysByNameAndByTerminfoNumber) {
    const EventCase cases[] = {
        {"S-F1", 0x5400}, {"S-F10", 0x5D00}, {"F13", 0x5400},  {"F22", 0x5D00}, {"C-F1", 0x5E00},
        {"F25", 0x5E00},  {"F34", 0x6700},   {"M-F1", 0x6800}, {"F49", 0x6800}, {"F58", 0x7100},
        {"F23", 0x8700},  {"F24", 0x8800},   {"F35", 0x8900},  {"F60", 0x8C00}, {"F37", 0},
        {"F61", 0},       {"C-S-F1", 0},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(decodeKeyEvent(key(c.name)), c.code) << c.name;
    }
}

// The scan code is in the high byte and the low byte is 0, so the letter's case makes no
// difference: M-q and M-Q are both 0x1000. The digits follow the keyboard row, with 0 after 9:
// 0x7800 for 1, 0x8000 for 9, 0x8100 for 0.
TEST(KeyDecoder, AltGivesTheScanCodeOfTheKey) {
    const EventCase cases[] = {
        {"M-q", 0x1000}, {"M-Q", 0x1000}, {"M-w", 0x1100}, {"M-e", 0x1200}, {"M-p", 0x1900},
        {"M-a", 0x1E00}, {"M-s", 0x1F00}, {"M-d", 0x2000}, {"M-l", 0x2600}, {"M-z", 0x2C00},
        {"M-x", 0x2D00}, {"M-c", 0x2E00}, {"M-m", 0x3200}, {"M-1", 0x7800}, {"M-9", 0x8000},
        {"M-0", 0x8100}, {"M--", 0x8200}, {"M-=", 0x8300}, {"M-!", 0},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(decodeKeyEvent(key(c.name)), c.code) << c.name;
    }
}

// The code is the low five bits of the character: 'z' is 0x7A, which leaves 0x1A. Ctrl-Space would
// come out as 0, which here means no key, so it has the code 0x0300 instead.
TEST(KeyDecoder, CtrlGivesTheControlCode) {
    const EventCase cases[] = {
        {"C-a", 0x01},  {"C-c", 0x03}, {"C-h", 0x08}, {"C-s", 0x13},   {"C-z", 0x1A},
        {"C-\\", 0x1C}, {"C-]", 0x1D}, {"C-_", 0x1F}, {"C- ", 0x0300}, {"M-C-a", 0},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(decodeKeyEvent(key(c.name)), c.code) << c.name;
    }
}

// Two characters may share a byte, as ß and β do at 0xE1. A character the code page lacks, a
// cut-off UTF-8 sequence and empty text all give 0.
TEST(KeyDecoder, TextIsTypedAsItsCodePage437Byte) {
    const EventCase cases[] = {
        {"a", 'a'},  {" ", ' '},  {"~", '~'},  {"é", 0x82}, {"░", 0xB0}, {"█", 0xDB},
        {"☺", 0x01}, {"⌂", 0x7F}, {"ß", 0xE1}, {"β", 0xE1}, {"€", 0},    {"\xF0\x9F\x98\x80", 0},
        {"\xC3", 0}, {"", 0},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(decodeKeyEvent(text(c.name)), c.code) << c.name;
    }
}

// A batch holds the events of one read. That is what tells a broken sequence from real typing: M-[
// or M-O with text right behind it is taken as the start of a sequence, and the text that belongs
// to it is swallowed. In the second case "[" and "A" go, while "x" is past the end of the sequence
// and stays.
TEST(KeyDecoder, LeftoversOfUnknownSequencesAreDroppedNotTyped) {
    // ESC [ 2 3 $ (rxvt's Shift-F11), which the library gives up on halfway.
    EXPECT_EQ(decodeKeyBatch({key("M-["), text("2"), text("3"), text("$")}),
              std::vector<KeyCode>{});
    // The Linux console's F1 under another TERM, then a real key in the same read.
    EXPECT_EQ(decodeKeyBatch({key("M-["), text("["), text("A"), text("x")}),
              std::vector<KeyCode>{'x'});
    // An unknown SS3 key, and rxvt's Ctrl-Left.
    EXPECT_EQ(decodeKeyBatch({key("M-O"), text("z")}), std::vector<KeyCode>{});
    // The same M-O prefix, but this letter is known, so the pair becomes one key, with the code
    // C-Left has.
    EXPECT_EQ(decodeKeyBatch({key("M-O"), text("d")}), std::vector<KeyCode>{0x7300});
    // Alone in their read, they are Alt-[ and Alt-O.
    EXPECT_EQ(decodeKeyBatch({key("M-[")}), std::vector<KeyCode>{0x1A00});
    EXPECT_EQ(decodeKeyBatch({key("M-O")}), std::vector<KeyCode>{0x1800});
    // No prefix event here, so nothing is swallowed and the order is kept.
    EXPECT_EQ(decodeKeyBatch({key("Up"), text("q"), key("M-q")}),
              (std::vector<KeyCode>{keys::up, 'q', keys::altQ}));
}

// Bytes as the terminals send them, run through the library's decoding for each TERM.
struct ByteCase {
    // Ends at the first NUL, so a key that sends a zero byte cannot be listed. The tables write
    // ESC in octal because an octal escape stops after three digits: "\0331" is ESC and then '1',
    // while a hex escape would read on into the digit.
    const char* bytes;
    // The single key expected. A 0 here would ask for a list holding a 0, not for an empty list,
    // so sequences that give nothing are tested without this table.
    KeyCode code;
};

// Compares the whole list of decoded keys, so a sequence that gives the right key but also types a
// leftover character fails too.
void expectKeys(const char* term, std::initializer_list<ByteCase> cases) {
    for (const ByteCase& c : cases) {
        EXPECT_EQ(decodeTerminalBytes(term, c.bytes), std::vector<KeyCode>{c.code})
            << "TERM=" << term << " bytes " << ::testing::PrintToString(std::string(c.bytes));
    }
}

// What every xterm-like terminal and tmux send, whatever the TERM inside.
const std::initializer_list<ByteCase> commonKeys = {
    {"\033OP", keys::f1},    {"\033OS", keys::f4},       {"\033[15~", keys::f5},
    {"\033[21~", keys::f10}, {"\033[23~", 0x8500},       {"\033[24~", 0x8600},
    {"\033[1;2P", 0x5400},   {"\033[15;2~", 0x5800},     {"\033[1;5P", 0x5E00},
    {"\033[1;3P", 0x6800},   {"\033[21;3~", 0x7100},     {"\033OA", keys::up},
    {"\033[B", keys::down},  {"\033OD", keys::left},     {"\033[C", keys::right},
    {"\033[5~", keys::pgUp}, {"\033[6~", keys::pgDn},    {"\033[2~", keys::ins},
    {"\033[3~", keys::del},  {"\033[1;5D", 0x7300},      {"\033[1;5C", 0x7400},
    {"\033[5;5~", 0x8400},   {"\033[6;5~", 0x7600},      {"\033[1;5H", 0x7700},
    {"\033[1;5F", 0x7500},   {"\033q", keys::altQ},      {"\033E", keys::altE},
    {"\0331", 0x7800},       {"\0330", 0x8100},          {"\033-", 0x8200},
    {"\033=", 0x8300},       {"\033[Z", keys::shiftTab}, {"\t", keys::tab},
    {"\r", keys::enter},     {"\x7f", 0x0008},           {"\x08", 0x0008},
    {"\x01", 0x0001},        {"\x03", 0x0003},           {"\x13", 0x0013},
    {"\x1a", 0x001A},        {"\xc3\xa9", 0x82},         {"\xe2\x96\x91", 0xB0},
};

TEST(TerminalBytes, TmuxWithItsOwnTerm) {
    expectKeys("tmux-256color", commonKeys);
    // tmux sends Home and End as ESC [1~ and ESC [4~.
    expectKeys("tmux-256color", {{"\033[1~", keys::home}, {"\033[4~", keys::end}});
}

TEST(TerminalBytes, ScreenDecodesHomeEndAndTheCtrlKeys) {
    expectKeys("screen", commonKeys);
    expectKeys("screen", {{"\033[1~", keys::home}, {"\033[4~", keys::end}});
}

TEST(TerminalBytes, XtermDirectlyAndInsideTmux) {
    expectKeys("xterm-256color", commonKeys);
    // Home and End in three forms each, all of which have to work under this one TERM.
    expectKeys("xterm-256color", {{"\033OH", keys::home},
                                  {"\033OF", keys::end},
                                  {"\033[H", keys::home},
                                  {"\033[F", keys::end},
                                  // what tmux sends for Home and End: Find and Select
                                  {"\033[1~", keys::home},
                                  {"\033[4~", keys::end}});
}

TEST(TerminalBytes, RxvtAndTheLinuxConsole) {
    // ESC O d goes through the library here; the batch test above gives the decoder the same key
    // as two separate events.
    expectKeys("rxvt-unicode", {{"\033[7~", keys::home},
                                {"\033[8~", keys::end},
                                {"\033[11~", keys::f1},
                                {"\033Od", 0x7300},
                                {"\033Oc", 0x7400}});
    expectKeys("linux", {{"\033[[A", keys::f1},
                         {"\033[[E", keys::f5},
                         {"\033[1~", keys::home},
                         {"\033[4~", keys::end}});
}

TEST(TerminalBytes, UndoAndRedoKeys) {
    // Alt-Backspace undoes and Alt-N redoes everywhere; Alt-Shift-Backspace (redo) is
    // told apart only where the terminal reports Shift with it, as a key by code (CSI u)
    // or in xterm's modifyOtherKeys form; elsewhere it arrives as Alt-Backspace.
    for (const char* term : {"tmux-256color", "xterm-256color", "screen"}) {
        // The modifier parameter is 1 plus the sum of Shift (1) and Alt (2): 3 is Alt, 4 is Alt
        // with Shift. The key is 127, Backspace's byte; CSI u puts it first, the other form last,
        // after the modifier.
        expectKeys(term, {{"\033\x7f", keys::altBackspace},
                          {"\033[127;3u", keys::altBackspace},
                          {"\033[127;4u", keys::altShiftBackspace},
                          {"\033[27;4;127~", keys::altShiftBackspace},
                          {"\033n", keys::altN},
                          {"\033N", keys::altN},
                          {"\033p", keys::altP}});
    }
}

// The final letter has to be swallowed with its sequence and nothing beyond it: in the second case
// "z" ends the sequence, so the "A" after it is a typed key.
TEST(TerminalBytes, UnknownSequencesAreSwallowedWhole) {
    for (const char* term : {"tmux-256color", "screen", "xterm-256color"}) {
        EXPECT_EQ(decodeTerminalBytes(term, "\033[99;99x"), std::vector<KeyCode>{}) << term;
        EXPECT_EQ(decodeTerminalBytes(term, "\033[?5zA"), std::vector<KeyCode>{'A'}) << term;
        EXPECT_EQ(decodeTerminalBytes(term, "\033Oz"), std::vector<KeyCode>{}) << term;
    }
}

// The second ESC has to begin the arrow key and not cling to the Alt-Q before it, and the "c"
// after the arrow's final letter is plain text again.
TEST(TerminalBytes, KeysTypedTogetherArriveInOrder) {
    EXPECT_EQ(decodeTerminalBytes("tmux-256color", "ab\033q\033[Ac"),
              (std::vector<KeyCode>{'a', 'b', keys::altQ, keys::up, 'c'}));
}

TEST(TerminalBytes, UnusableTerminalTypesAreRefusedByName) {
    // The input is empty, so the refusal has to come from the terminal type alone. The try block
    // is there to read the message, which EXPECT_THROW does not show.
    try {
        decodeTerminalBytes("no-such-terminal", "");
        FAIL() << "an unknown TERM was accepted";
    } catch (const TerminalError& error) {
        // The quotes are part of the search, so the message has to name the type in quotes.
        EXPECT_NE(std::string(error.what()).find("\"no-such-terminal\""), std::string::npos);
    }
    EXPECT_THROW(decodeTerminalBytes("dumb", ""), TerminalError);
    // vt100 lacks strings the library insists on, and has no colours: it still runs.
    EXPECT_EQ(decodeTerminalBytes("vt100", "\033OA"), std::vector<KeyCode>{keys::up});
}

}  // namespace
