// What a terminal type offers for painting the screen, from its terminfo entry: which
// of the ECMA-48 cursor moves, erases and pen codes it takes (an entry's string counts
// only when running it gives the ECMA-48 sequence), its colours, and the strings for
// the rest, sent as the entry has them.
#pragma once

#include <optional>
#include <string>

struct TerminalCaps {
    // ECMA-48 sequences the entry has.
    bool cursorAddress = false;   // CUP (cup)
    bool columnAddress = false;   // CHA (hpa)
    bool rowAddress = false;      // VPA (vpa)
    bool cursorForward = false;   // CUF n (cuf)
    bool cursorBackward = false;  // CUB n (cub)
    bool cursorUp = false;        // CUU n (cuu)
    bool cursorDown = false;      // CUD n (cud)
    bool carriageReturn = false;  // CR (cr)
    bool backspace = false;       // BS moves left (cub1)
    bool lineFeed = false;        // LF moves down, same column (cud1)
    bool eraseLine = false;       // EL (el)
    bool eraseChars = false;      // ECH n (ech)
    bool repeatChar = false;      // REP n (rep)
    bool ecmaPen = false;         // SGR for the attributes and colours it has
    bool brightColors = false;    // SGR 90-97 for colours 8-15 (setaf)
    bool backColorErase = false;  // erases in the current background (bce)
    // After the last column the cursor waits, and the next glyph goes to the start of the
    // row below (am and xenl).
    bool autoWrap = false;
    int colors = 0;  // below 8 for none

    // The entry's own strings (empty where it has none; padding removed).
    std::string cursorAddressString;  // cup, for a terminal whose CUP is not ECMA-48
    std::string setForeground;        // setaf, idem for colours
    std::string setBackground;        // setab
    std::string enterScreen;          // smcup
    std::string leaveScreen;          // rmcup
    std::string hideCursor;           // civis
    std::string showCursor;           // cnorm
    std::string clearScreen;          // clear: home and erase all
    std::string plainPen;             // sgr0
    // Scrolling a band of rows: the region (csr, run with its top and bottom rows), one
    // row up or down from its bottom or top (ind, ri), n rows (indn, rin, run with n).
    std::string scrollRegion, scrollUp, scrollDown, scrollUpBy, scrollDownBy;
    std::string bold, blink, reverse, underline;
};

// Reads the entry for the terminal type; nothing when there is none.
std::optional<TerminalCaps> readTerminalCaps(const std::string& termType);

// The program runs inside tmux or screen while TERM names the terminal outside: the
// multiplexer is the terminal, and its own entry has no REP, ECH or bce (tmux repeats
// only ASCII, and its pane captures lose blanks erased in colour).
void limitToMultiplexer(TerminalCaps& caps);

// Runs a terminfo string with up to two numeric parameters.
std::string runTerminfo(const std::string& format, int p1 = 0, int p2 = 0);
