#include "terminal/tickit_terminal.h"

#include <tickit.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "console/cp437_glyphs.h"

namespace {

void collectOutput(TickitTerm*, const char* bytes, std::size_t length, void* user) {
    static_cast<TickitTerminal*>(user)->appendOutput(bytes, length);
}

int collectKey(TickitTerm*, TickitEventFlags, void* info, void* user) {
    const auto* key = static_cast<const TickitKeyEventInfo*>(info);
    static_cast<TickitTerminal*>(user)->addEvent({key->type == TICKIT_KEYEV_TEXT, key->str});
    return 1;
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
// How long the rest of a sequence may take to follow its first bytes (the library's
// own wait for a lone Esc).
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

TickitTerminal::TickitTerminal(const std::string& termType, bool useUtf8, bool throughMultiplexer)
    : utf8(useUtf8),
      painterWriter(capsFor(termType, throughMultiplexer), ColorMode::palette256, useUtf8, output),
      driver(painterWriter),
      splitter(useUtf8, sendsDollarKeys(termType)),
      modes(terminalModesFor(termType, [](const char* name) { return std::getenv(name); })) {
    TickitTermBuilder builder{};
    const std::string driverType = libraryTermType(termType);
    builder.termtype = driverType.c_str();
    builder.open = TickitTermBuilder::TICKIT_NO_OPEN;
    builder.output_func = collectOutput;
    builder.output_func_user = this;
    builder.driver = driver.driver();
    term = tickit_term_build(&builder);
    if (term == nullptr) {
        throw TerminalError("unknown terminal type \"" + termType +
                            "\" (from TERM): no terminfo entry describes it");
    }
    tickit_term_set_utf8(term, utf8);
    tickit_term_bind_event(term, TICKIT_TERM_ON_KEY, TickitBindFlags(0), collectKey, this);
    xtermFamily = driverType.starts_with("xterm");
}

TickitTerminal::~TickitTerminal() {
    // The library's teardown writes its last bytes through collectOutput; they are
    // dropped here, so the host takes the output before destroying the terminal.
    tickit_term_unref(term);
}

int TickitTerminal::colors() const {
    return painterWriter.caps().colors;
}

void TickitTerminal::setColorMode(ColorMode mode) {
    painterWriter.setColorMode(mode);
}

void TickitTerminal::setSize(int rows, int cols) {
    tickit_term_set_size(term, rows, cols);
    painterWriter.setSize(rows, cols);
}

void TickitTerminal::setPlainPen() {
    painterWriter.resetPen();
}

void TickitTerminal::enterFullScreen() {
    setPlainPen();  // the alternate screen is cleared in the normal pen
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 1);
    output += modes.on;
    output += bracketedPasteOn;
    output += mouseReportsOn;
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 0);
    // Record what leaving costs, then drop it and what re-entering costs: the terminal
    // stays in full-screen mode and the library's idea of it matches again.
    const std::size_t mark = output.size();
    leaveFullScreen();
    exitBytes = output.substr(mark);
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 1);
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 0);
    output.resize(mark);
    painterWriter.forgetCursor();
    // Entering xterm's alternate screen (mode 1049) clears it: no need to again.
    freshScreen = painterWriter.caps().enterScreen.find("\033[?1049h") != std::string::npos;
}

void TickitTerminal::leaveFullScreen() {
    setPlainPen();
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 1);
    output += mouseReportsOff;
    output += bracketedPasteOff;
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 0);
    output += modes.off;
    if (xtermFamily) output += marginModeOff;
}

void TickitTerminal::clear() {
    if (freshScreen) {
        freshScreen = false;
        return;
    }
    tickit_term_clear(term);
}

void TickitTerminal::writeNotice(int row, int col, const std::string& text) {
    setPlainPen();
    painterWriter.moveTo(row, col);
    output += text;
    painterWriter.forget();
}

// The terminal's bell is BEL in every terminfo entry; the library has no call for it.
void TickitTerminal::bell() {
    output += '\a';
}

void TickitTerminal::endLine() {
    setPlainPen();
    output += '\n';
}

void TickitTerminal::pushInput(const char* bytes, std::size_t length) {
    splitter.feed(bytes, length, [this](const InputPiece& piece) { takePiece(piece); });
    if (splitter.waiting() || splitter.pasting()) heldSince = std::chrono::steady_clock::now();
}

// Pieces for the library are whole and short, so it takes all of each; the wait for
// the rest of a sequence is the splitter's alone. Only an rxvt Shift key that the
// library's tables lack (ESC [ 6 $) leaves it waiting for more: a final byte that no key
// has ends that sequence, so what comes next is read on its own.
void TickitTerminal::takePiece(const InputPiece& piece) {
    switch (piece.kind) {
        case InputPiece::Kind::library:
            tickit_term_input_push_bytes(term, piece.bytes.data(), piece.bytes.size());
            if (tickit_term_input_check_timeout_msec(term) >= 0) {
                tickit_term_input_push_bytes(term, "z", 1);
            }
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

int TickitTerminal::inputTimeoutMs() {
    if (!splitter.waiting() && !splitter.pasting()) return -1;
    const int limit = splitter.pasting() ? pasteIdleMs : sequenceWaitMs;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - heldSince)
                            .count();
    return waited >= limit ? 0 : limit - static_cast<int>(waited);
}

void TickitTerminal::decideTimedOutInput() {
    if (inputTimeoutMs() != 0) return;
    if (splitter.pasting()) return splitter.endPaste();
    splitter.expire([this](const InputPiece& piece) { takePiece(piece); });
}

std::vector<TermKeyEvent> TickitTerminal::takeEvents() {
    return std::exchange(events, {});
}

std::string TickitTerminal::takeOutput() {
    return std::exchange(output, {});
}

void TickitTerminal::setAttribute(std::uint8_t attribute) {
    painterWriter.setPen(attribute);
}

void TickitTerminal::putGlyph(std::uint8_t character) {
    painterWriter.putGlyph(character);
}

void TickitTerminal::setCursorVisible(bool visible) {
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, visible ? 1 : 0);
}

std::vector<KeyCode> decodeTerminalBytes(const std::string& termType, const std::string& bytes,
                                         std::size_t readSize) {
    TickitTerminal terminal(termType, true);
    if (readSize == 0) readSize = bytes.size();
    std::vector<KeyCode> keys;
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        terminal.pushInput(bytes.data() + at, std::min(readSize, bytes.size() - at));
        const std::vector<KeyCode> read = decodeKeyBatch(terminal.takeEvents());
        keys.insert(keys.end(), read.begin(), read.end());
    }
    return keys;
}
