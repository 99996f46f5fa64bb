// The terminal's codec, both ways: its keys decoded through libtermkey (the one place
// that talks to it), its output planned by the program's own writer from the terminfo
// entry. It works on byte buffers only: the host feeds it what the terminal sent and writes out
// what it produced, so it never touches a file descriptor itself.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cell.h"
#include "terminal/frame_painter.h"
#include "terminal/input_splitter.h"
#include "terminal/key_decoder.h"
#include "terminal/pc_palette.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_writer.h"

struct TermKey;

// The terminal cannot be used (unknown type, no cursor addressing, not a terminal).
struct TerminalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalCodec : public CellSink {
  public:
    // Opens the terminal type (the value of TERM), seen through tmux or screen when
    // throughMultiplexer. Throws TerminalError.
    TerminalCodec(const std::string& termType, bool utf8, bool throughMultiplexer = false);
    ~TerminalCodec() override;
    TerminalCodec(const TerminalCodec&) = delete;
    TerminalCodec& operator=(const TerminalCodec&) = delete;

    // The colours the terminal claims (below 8 for none).
    int colors() const;
    void setColorMode(ColorMode mode);
    void setSize(int rows, int cols);

    // Switches to the alternate screen with the cursor hidden, bracketed paste, mouse
    // reports and the terminal modes (terminal_modes.h) on; also works out the bytes that undo it
    // (see exitSequence).
    void enterFullScreen();
    // Normal pen, visible cursor, mouse reports, bracketed paste and the terminal modes
    // off, the normal screen again.
    void leaveFullScreen();
    // The bytes that leave full-screen mode, worked out beforehand for a crash handler,
    // which must not build them.
    const std::string& exitSequence() const { return exitBytes; }

    // Clears the whole terminal in the normal pen (nothing to do right after entering an
    // alternate screen that starts blank).
    void clear();
    // Writes plain ASCII text at (row, col) in the normal pen.
    void writeNotice(int row, int col, const std::string& text);
    void bell();
    // Ends a line of text written with putGlyph: the normal pen, then a line feed (for
    // text that goes to the terminal as a stream, not as a full screen).
    void endLine();

    // Feeds bytes the terminal sent, however many; key events are collected. The
    // terminal's replies (to questions anything asked before the program) never reach
    // the key library: they would be read as keys.
    void pushInput(const char* bytes, std::size_t length);
    // Milliseconds until a pending lone Esc (or the start of a sequence) is to be
    // decided, or a paste without its end is over: 0 once its wait is over, -1 when
    // none is pending.
    int inputTimeoutMs();
    // Decides a pending piece whose wait is over. Only after the input was looked at:
    // the rest of a sequence may be waiting there.
    void decideTimedOutInput();
    // The events collected since the last call: those of one read, or of a timeout.
    // Pasted characters carry their paste's number, mouse reports come as events.
    std::vector<TermKeyEvent> takeEvents();
    // The same, read in place and then dropped: the room is used again.
    const std::vector<TermKeyEvent>& pendingEvents() const { return events; }
    void dropEvents() { events.clear(); }

    // The bytes produced since the last call, to be written to the terminal.
    std::string takeOutput();

    TerminalWriter& writer() override { return painterWriter; }
    void setCursorVisible(bool visible) override;
    // The pen for an attribute, and a glyph at the cursor, as the painter sends them.
    void setAttribute(std::uint8_t attribute);
    void putGlyph(std::uint8_t character);

  private:
    void setPlainPen();
    void setAlternateScreen(bool on);
    void takePiece(const InputPiece& piece);
    // Runs a whole piece through the key library, collecting its key events.
    void decodeKeys(const std::string& bytes);

    TermKey* keys = nullptr;
    bool utf8 = true;
    bool xtermFamily = false;
    bool freshScreen = false;  // just entered an alternate screen that starts blank
    std::string output;
    TerminalWriter painterWriter;  // writes into output
    std::string exitBytes;
    std::vector<TermKeyEvent> events;
    InputSplitter splitter;
    TerminalModes modes;  // Alt as Esc, the cursor's colour
    std::chrono::steady_clock::time_point
        heldSince;  // when the held piece (or the paste) last grew
};

// Runs bytes through the library's key decoding for a terminal type and then through
// decodeKeyBatch, as if they had arrived in one read, or in reads of readSize bytes.
std::vector<KeyCode> decodeTerminalBytes(const std::string& termType, const std::string& bytes,
                                         std::size_t readSize = 0);
