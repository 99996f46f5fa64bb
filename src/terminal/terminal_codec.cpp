#include "terminal/terminal_codec.h"

#include <termkey.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "console/cp437_glyphs.h"

namespace {

// A key as an event: a character without modifiers is text; any other character, a
// function key or a named key goes by its name with the modifiers in front ("C-Left",
// "M-q", "S-Tab"). What is not a key (a reply the splitter let through) gives nothing.
std::optional<TermKeyEvent> eventOf(TermKey* keys, TermKeyKey& key) {
    if (key.type == TERMKEY_TYPE_UNICODE && key.modifiers == 0) return TermKeyEvent{true, key.utf8};
    if (key.type != TERMKEY_TYPE_UNICODE && key.type != TERMKEY_TYPE_FUNCTION &&
        key.type != TERMKEY_TYPE_KEYSYM) {
        return std::nullopt;
    }
    char name[64];
    termkey_strfkey(keys, name, sizeof name, &key, TERMKEY_FORMAT_ALTISMETA);
    return TermKeyEvent{false, name};
}

// Left-right margin mode (DECLRMM), if something left it on, makes CSI s set margins
// instead of saving the cursor: off at the end, for the programs that run after.
constexpr char marginModeOff[] = "\033[?69l";
// Bracketed paste: the terminal marks a pasted text, so that it is typed as text and
// never read as keys. Terminals that do not know the mode ignore it.
constexpr char bracketedPasteOn[] = "\033[?2004h";
constexpr char bracketedPasteOff[] = "\033[?2004l";
// Mouse reporting: presses, releases and moves with a button held (1002), reported in
// the SGR form (1006), which has no limit on the column and tells which button was
// released. Shift with the mouse stays the terminal's own selection.
constexpr char mouseReportsOn[] = "\033[?1002h\033[?1006h";
constexpr char mouseReportsOff[] = "\033[?1006l\033[?1002l";
// How long the rest of a sequence may take to follow its first bytes.
constexpr int sequenceWaitMs = 50;
// How long a paste may pause before it is taken as over: a terminal sends a paste at
// once, so a pause this long means its end marker was lost (or never sent), and keys
// must act as keys again.
constexpr int pasteIdleMs = 500;

// tmux takes every sequence of xterm's; its keys are decoded as xterm's, tmux's Home
// and End arriving as xterm's Find and Select.
std::string libraryTermType(const std::string& termType) {
    if (termType.starts_with("tmux")) return "xterm-256color";
    return termType;
}

// rxvt and its descendants send Shift with the editing keys as ESC [ n $.
bool sendsDollarKeys(const std::string& termType) {
    return termType.starts_with("rxvt") || termType.starts_with("Eterm");
}

TerminalCaps capsFor(const std::string& termType, bool throughMultiplexer) {
    std::optional<TerminalCaps> caps = readTerminalCaps(termType);
    if (!caps) {
        throw TerminalError("unknown terminal type \"" + termType +
                            "\" (from TERM): no terminfo entry describes it");
    }
    if (caps->cursorAddressString.empty()) {
        throw TerminalError("the terminal type \"" + termType +
                            "\" (from TERM) cannot place the cursor");
    }
    if (throughMultiplexer) limitToMultiplexer(*caps);
    return *std::move(caps);
}

}  // namespace

TerminalCodec::TerminalCodec(const std::string& termType, bool useUtf8, bool throughMultiplexer)
    : utf8(useUtf8),
      painterWriter(capsFor(termType, throughMultiplexer), ColorMode::palette256, useUtf8, output),
      splitter(useUtf8, sendsDollarKeys(termType)),
      modes(terminalModesFor(termType, [](const char* name) { return std::getenv(name); })) {
    // An abstract instance: it reads no file descriptor and writes nothing; its key
    // forms come from the terminfo entry of the type.
    const std::string keysType = libraryTermType(termType);
    keys = termkey_new_abstract(keysType.c_str(),
                                (utf8 ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW) | TERMKEY_FLAG_EINTR);
    if (keys == nullptr) {
        throw TerminalError("unknown terminal type \"" + termType +
                            "\" (from TERM): no terminfo entry describes it");
    }
    // Del (0x7F) is the Backspace key of every terminal the program meets.
    termkey_set_canonflags(keys, termkey_get_canonflags(keys) | TERMKEY_CANON_DELBS);
    xtermFamily = keysType.starts_with("xterm");
}

TerminalCodec::~TerminalCodec() {
    termkey_destroy(keys);
}

int TerminalCodec::colors() const {
    return painterWriter.caps().colors;
}

void TerminalCodec::setColorMode(ColorMode mode) {
    painterWriter.setColorMode(mode);
}

void TerminalCodec::setSize(int rows, int cols) {
    painterWriter.setSize(rows, cols);
}

void TerminalCodec::setPlainPen() {
    painterWriter.resetPen();
}

void TerminalCodec::enterFullScreen() {
    setPlainPen();  // the alternate screen is cleared in the normal pen
    setAlternateScreen(true);
    output += modes.on;
    output += bracketedPasteOn;
    output += mouseReportsOn;
    setCursorVisible(false);
    // Record what leaving costs, then drop it: the terminal stays in full-screen mode.
    const std::size_t mark = output.size();
    leaveFullScreen();
    exitBytes = output.substr(mark);
    output.resize(mark);
    painterWriter.forgetCursor();
    // Entering xterm's alternate screen (mode 1049) clears it: no need to again.
    freshScreen = painterWriter.caps().enterScreen.find("\033[?1049h") != std::string::npos;
}

void TerminalCodec::leaveFullScreen() {
    setPlainPen();
    setCursorVisible(true);
    output += mouseReportsOff;
    output += bracketedPasteOff;
    setAlternateScreen(false);
    output += modes.off;
    if (xtermFamily) output += marginModeOff;
}

void TerminalCodec::clear() {
    if (freshScreen) {
        freshScreen = false;
        return;
    }
    painterWriter.resetPen();
    output += painterWriter.caps().clearScreen;
    painterWriter.cleared();
}

void TerminalCodec::writeNotice(int row, int col, const std::string& text) {
    setPlainPen();
    painterWriter.moveTo(row, col);
    output += text;
    painterWriter.forget();
}

// The terminal's bell is BEL in every terminfo entry.
void TerminalCodec::bell() {
    output += '\a';
}

void TerminalCodec::endLine() {
    setPlainPen();
    output += '\n';
}

void TerminalCodec::pushInput(const char* bytes, std::size_t length) {
    splitter.feed(bytes, length, [this](const InputPiece& piece) { takePiece(piece); });
    if (splitter.waiting() || splitter.pasting()) heldSince = std::chrono::steady_clock::now();
}

// Pieces for the library are whole and short, so it takes all of each; the wait for
// the rest of a sequence is the splitter's alone. Only an rxvt Shift key that the
// library's tables lack (ESC [ 6 $) leaves it waiting for more: a final byte that no key
// has ends that sequence, so what comes next is read on its own.
void TerminalCodec::decodeKeys(const std::string& bytes) {
    termkey_push_bytes(keys, bytes.data(), bytes.size());
    TermKeyKey key;
    TermKeyResult result;
    while ((result = termkey_getkey(keys, &key)) == TERMKEY_RES_KEY) {
        if (std::optional<TermKeyEvent> event = eventOf(keys, key)) events.push_back(*event);
    }
    if (result == TERMKEY_RES_AGAIN) {
        termkey_push_bytes(keys, "z", 1);
        while (termkey_getkey(keys, &key) == TERMKEY_RES_KEY) {
            if (std::optional<TermKeyEvent> event = eventOf(keys, key)) events.push_back(*event);
        }
    }
}

void TerminalCodec::takePiece(const InputPiece& piece) {
    switch (piece.kind) {
        case InputPiece::Kind::library:
            decodeKeys(piece.bytes);
            break;
        case InputPiece::Kind::key:
            events.push_back({false, piece.bytes});
            break;
        case InputPiece::Kind::pasted: {
            TermKeyEvent event{true, piece.bytes, piece.paste};
            if (piece.bytes == "\r") event = {false, "Enter", piece.paste};
            if (piece.bytes == "\t") event = {false, "Tab", piece.paste};
            events.push_back(std::move(event));
            break;
        }
        case InputPiece::Kind::mouse:
            events.push_back({false, {}, 0, piece.mouse});
            break;
        case InputPiece::Kind::dropped:
            break;
    }
}

int TerminalCodec::inputTimeoutMs() {
    if (!splitter.waiting() && !splitter.pasting()) return -1;
    const int limit = splitter.pasting() ? pasteIdleMs : sequenceWaitMs;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - heldSince)
                            .count();
    return waited >= limit ? 0 : limit - static_cast<int>(waited);
}

void TerminalCodec::decideTimedOutInput() {
    if (inputTimeoutMs() != 0) return;
    if (splitter.pasting()) return splitter.endPaste();
    splitter.expire([this](const InputPiece& piece) { takePiece(piece); });
}

std::vector<TermKeyEvent> TerminalCodec::takeEvents() {
    return std::exchange(events, {});
}

std::string TerminalCodec::takeOutput() {
    return std::exchange(output, {});
}

void TerminalCodec::setAttribute(std::uint8_t attribute) {
    painterWriter.setPen(attribute);
}

void TerminalCodec::putGlyph(std::uint8_t character) {
    painterWriter.putGlyph(character);
}

void TerminalCodec::setCursorVisible(bool visible) {
    output += visible ? painterWriter.caps().showCursor : painterWriter.caps().hideCursor;
}

void TerminalCodec::setAlternateScreen(bool on) {
    output += on ? painterWriter.caps().enterScreen : painterWriter.caps().leaveScreen;
    painterWriter.forgetCursor();  // the pen stays as it was
}

std::vector<KeyCode> decodeTerminalBytes(const std::string& termType, const std::string& bytes,
                                         std::size_t readSize) {
    TerminalCodec terminal(termType, true);
    if (readSize == 0) readSize = bytes.size();
    std::vector<KeyCode> keys;
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        terminal.pushInput(bytes.data() + at, std::min(readSize, bytes.size() - at));
        const std::vector<KeyCode> read = decodeKeyBatch(terminal.takeEvents());
        keys.insert(keys.end(), read.begin(), read.end());
    }
    return keys;
}
