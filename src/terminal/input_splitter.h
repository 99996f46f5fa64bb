// Cuts what the terminal sends into whole pieces before any of it reaches the terminal
// library. The library must see only what it can take: its buffer holds 256 bytes and
// it silently drops the rest of a larger push, and it reads past its tables (and
// crashes) on sequences no key sends (ESC [ * P, ESC [ ; u, huge numbers, ESC [ 1 : 2 u).
// So it is given text, control keys and the sequences terminals send for keys, each
// whole, at most maxPush bytes at a time. Everything else is recognised here as one
// piece and kept from it:
// - a bracketed paste (ESC [200~ ... ESC [201~): its characters as typed text (see
//   BracketedPaste), numbered by paste;
// - mouse reports (X10, SGR, urxvt), parsed;
// - the terminal's replies and reports (device attributes, mode reports, DECRQSS and
//   OSC answers, focus events) and any sequence that holds bytes no key has: dropped.
// A piece that has begun but not ended at the end of a read is held for the next read.
// If nothing more comes within the caller's wait, expire decides: a lone ESC is the Esc
// key, ESC [, ESC O, ESC P and ESC ] alone are Alt with that character, and anything
// else cut short is dropped. A paste that stops short of its end marker is the
// caller's to end (endPaste), after a wait of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "terminal/bracketed_paste.h"
#include "terminal/mouse_report.h"

struct InputPiece {
    enum class Kind {
        library,  // whole units for the library: text, control keys, key sequences
        key,      // a key by the library's name for it ("Escape", "M-["), decided here
        pasted,   // one pasted character in UTF-8; "\r" a line end, "\t" a Tab
        mouse,    // a mouse report, in mouse
        dropped,  // a reply, a report, a sequence no key sends, a broken character
    };
    Kind kind = Kind::library;
    // The bytes; of a dropped piece only the first maxUnit.
    std::string bytes;
    unsigned paste = 0;  // of a pasted character: the paste's number, counted from 1
    MouseReport mouse{};
};

class InputSplitter {
  public:
    // utf8: the terminal sends UTF-8 (otherwise one byte is one character). dollarKeys:
    // its keys include rxvt's shifted ones, which end in '$' (ESC [ 2 $ Shift-Insert).
    InputSplitter(bool utf8Input, bool withDollarKeys)
        : utf8(utf8Input), dollarKeys(withDollarKeys), paste(utf8Input) {}

    static constexpr std::size_t maxPush = 128;
    // Longer than any key's sequence: a longer sequence is a reply and is dropped.
    static constexpr std::size_t maxUnit = 64;

    using Take = std::function<void(const InputPiece&)>;
    // Splits one read; take receives the whole pieces in order.
    void feed(const char* bytes, std::size_t length, const Take& take);
    // A piece has begun and not ended: its rest may still come.
    bool waiting() const { return state != State::ground && state != State::paste; }
    // Inside a paste whose end marker has not come (yet).
    bool pasting() const { return state == State::paste; }
    // The paste's end marker never came: it is over, and what follows is read as keys
    // again (a late end marker is dropped).
    void endPaste() {
        if (state == State::paste) state = State::ground;
    }
    // Nothing more came: decides what the held bytes were.
    void expire(const Take& take);

  private:
    enum class State {
        ground,
        escape,       // ESC, or ESC ESC
        sequence,     // ESC [ (or 8-bit CSI) and what followed
        x10,          // ESC [ M and its three bytes
        linuxKey,     // ESC [ [ and a letter: the Linux console's F1-F5
        ss3,          // ESC O and what followed
        stringIntro,  // ESC P or ESC ]: a reply string when a parameter byte follows
        string,       // the body of a DCS or OSC string
        stringEsc,    // an ESC in a string: its end when '\' follows
        character,    // a UTF-8 character (Alt-prefixed when held begins with ESC)
        paste,        // inside a bracketed paste
    };

    void step(unsigned char byte);
    void begin(unsigned char byte);
    void afterEscape(unsigned char byte);
    void inSequence(unsigned char byte);
    void finishSequence();
    void inSs3(unsigned char byte);
    void inString(unsigned char byte);

    void hold(unsigned char byte);
    void toLibrary(const std::string& unit);
    void emit(InputPiece piece);
    void emitKey(const char* name);
    void drop();
    void emitPasted(std::string character);
    void flushLibrary();

    const bool utf8;
    const bool dollarKeys;
    const Take* take = nullptr;  // the receiver of the read being split

    State state = State::ground;
    std::string held;  // the unit under way, its first maxUnit bytes
    bool overlong = false;
    int continuations = 0;  // of the character under way
    bool osc = false;       // the string is an OSC (BEL also ends it)
    std::string pending;    // library units not yet handed on

    BracketedPaste paste;
    unsigned pastes = 0;  // pastes begun so far
};
