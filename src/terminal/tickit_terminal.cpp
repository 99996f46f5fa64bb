#include "terminal/tickit_terminal.h"

#include <tickit.h>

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

// xterm's own switch for "Alt sends ESC first" (metaSendsEscape); terminfo has no name
// for it. Without it xterm sends Alt-Q as the character U+00F1.
constexpr char metaSendsEscapeOn[] = "\033[?1036h";
constexpr char metaSendsEscapeOff[] = "\033[?1036l";
// Left-right margin mode (DECLRMM), if something left it on, makes CSI s set margins
// instead of saving the cursor: off at the end, for the programs that run after.
constexpr char marginModeOff[] = "\033[?69l";

// tmux takes every sequence of xterm's; its keys are decoded as xterm's, tmux's Home
// and End arriving as xterm's Find and Select.
std::string libraryTermType(const std::string& termType) {
    if (termType.starts_with("tmux")) return "xterm-256color";
    return termType;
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
      driver(painterWriter) {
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
    if (xtermFamily) output += metaSendsEscapeOn;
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
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 0);
    if (xtermFamily) {
        output += metaSendsEscapeOff;
        output += marginModeOff;
    }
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

void TickitTerminal::pushInput(const char* bytes, std::size_t length) {
    // The library waits for the rest of a sequence while it has a timeout set.
    auto waits = [this] { return tickit_term_input_check_timeout_msec(term) >= 0; };
    if (!waits()) inputGuard.reset();
    inputGuard.feed(bytes, length, [&](const std::string& piece) {
        tickit_term_input_push_bytes(term, piece.data(), piece.size());
        return waits();
    });
}

int TickitTerminal::inputTimeoutMs() {
    return tickit_term_input_check_timeout_msec(term);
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

std::vector<KeyCode> decodeTerminalBytes(const std::string& termType, const std::string& bytes) {
    TickitTerminal terminal(termType, true);
    terminal.pushInput(bytes.data(), bytes.size());
    return decodeKeyBatch(terminal.takeEvents());
}
