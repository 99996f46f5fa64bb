#include "terminal/tickit_terminal.h"

#include <tickit.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/cp437_glyphs.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVASTRUM_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVASTRUM_LEAK_CHECKED 1
#endif
#if defined(KELVASTRUM_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// ANSI forms for strings the library's terminfo driver insists on but an entry may
// lack (vt100 has no parm_ich, vt220 no colours, some no cursor_invisible). The program
// never uses insert, delete, scrolling or colour on such a terminal; the rest are the
// ECMA-48 sequences every ANSI terminal takes.
struct Fallback {
    std::string_view name;
    const char* value;
};
constexpr Fallback fallbacks[] = {
    {"parm_up_cursor", "\033[%p1%dA"},
    {"parm_down_cursor", "\033[%p1%dB"},
    {"parm_right_cursor", "\033[%p1%dC"},
    {"parm_left_cursor", "\033[%p1%dD"},
    {"parm_ich", "\033[%p1%d@"},
    {"parm_dch", "\033[%p1%dP"},
    {"parm_insert_line", "\033[%p1%dL"},
    {"parm_delete_line", "\033[%p1%dM"},
    {"change_scroll_region", "\033[%i%p1%d;%p2%dr"},
    {"clear_screen", "\033[H\033[2J"},
    {"set_attributes", "\033[0%?%p1%p6%|%t;1%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;m"},
    {"exit_attribute_mode", "\033[m"},
    {"set_a_foreground", "\033[3%p1%dm"},
    {"set_a_background", "\033[4%p1%dm"},
    {"cursor_normal", "\033[?25h"},
    {"cursor_invisible", "\033[?25l"},
    // Only so that the library does not abort; such a terminal is refused below.
    {"cursor_address", "\033[%i%p1%d;%p2%dH"},
};

// The library leaks its half-built terminal when it refuses a terminal type; a leak
// checker is told to look away while it builds one.
struct LibraryLeaksIgnored {
#if defined(KELVASTRUM_LEAK_CHECKED)
    LibraryLeaksIgnored() {
        __lsan_disable();
    }
    ~LibraryLeaksIgnored() {
        __lsan_enable();
    }
#endif
};

struct HookState {
    bool cannotAddress = false;
};

const char* terminfoHook(const char* name, const char* value, void* data) {
    if (value != nullptr) return value;
    std::string_view wanted = name;
    if (wanted == "cursor_address") static_cast<HookState*>(data)->cannotAddress = true;
    for (const Fallback& fallback : fallbacks) {
        if (fallback.name == wanted) return fallback.value;
    }
    return nullptr;
}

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
// The library's xterm driver turns on left-right margin mode (DECLRMM) when it starts
// and never turns it off; left on, it makes CSI s set margins instead of saving the
// cursor for the programs that run after this one.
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

// tmux takes every sequence of xterm's; driving it as xterm lets the library send only
// the pen changes instead of resetting the pen on each (its terminfo driver's way),
// which halves the bytes per key. Keys decode the same, tmux's Home and End arriving
// as xterm's Find and Select.
std::string libraryTermType(const std::string& termType) {
    if (termType.starts_with("tmux")) return "xterm-256color";
    return termType;
}

// rxvt and its descendants send Shift with the editing keys as ESC [ n $.
bool sendsDollarKeys(const std::string& termType) {
    return termType.starts_with("rxvt") || termType.starts_with("Eterm");
}

}  // namespace

TickitTerminal::TickitTerminal(const std::string& termType, bool useUtf8)
    : utf8(useUtf8), splitter(useUtf8, sendsDollarKeys(termType)) {
    HookState hookState;
    TickitTermBuilder::TickitTerminfoHook hook{terminfoHook, &hookState};
    TickitTermBuilder builder{};
    const std::string driverType = libraryTermType(termType);
    builder.termtype = driverType.c_str();
    builder.open = TickitTermBuilder::TICKIT_NO_OPEN;
    builder.output_func = collectOutput;
    builder.output_func_user = this;
    builder.ti_hook = &hook;
    {
        [[maybe_unused]] LibraryLeaksIgnored leaksIgnored;
        term = tickit_term_build(&builder);
    }
    if (term == nullptr) {
        throw TerminalError("unknown terminal type \"" + termType +
                            "\" (from TERM): no terminfo entry describes it");
    }
    if (hookState.cannotAddress) {
        tickit_term_unref(term);
        throw TerminalError("the terminal type \"" + termType +
                            "\" (from TERM) cannot place the cursor");
    }
    pen = tickit_pen_new();
    tickit_term_set_utf8(term, utf8);
    tickit_term_bind_event(term, TICKIT_TERM_ON_KEY, TickitBindFlags(0), collectKey, this);
    xtermFamily = std::strcmp(tickit_term_get_drivername(term), "xterm") == 0;
}

TickitTerminal::~TickitTerminal() {
    // The library's teardown writes its last bytes through collectOutput; they are
    // dropped here, so the host takes the output before destroying the terminal.
    tickit_term_unref(term);
    tickit_pen_unref(pen);
}

int TickitTerminal::colors() const {
    int value = 0;
    if (!tickit_term_getctl_int(term, TICKIT_TERMCTL_COLORS, &value)) return 0;
    return value;
}

// The library sends 24-bit colour only after the terminal has answered its query with
// the colour it set (DECRQSS); tmux never answers. When the user has said the terminal
// takes direct colour, the answer is given on the terminal's behalf.
void TickitTerminal::setColorMode(ColorMode mode) {
    colorMode = mode;
    if (mode == ColorMode::direct && xtermFamily) {
        constexpr char directColorAnswer[] = "\033P1$r38:2:0:1:2m\033\\";
        tickit_term_input_push_bytes(term, directColorAnswer, sizeof directColorAnswer - 1);
        events.clear();
    }
}

void TickitTerminal::setSize(int rows, int cols) {
    tickit_term_set_size(term, rows, cols);
}

void TickitTerminal::setPlainPen() {
    tickit_pen_clear(pen);
    tickit_term_setpen(term, pen);
}

void TickitTerminal::enterFullScreen() {
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 1);
    if (xtermFamily) output += metaSendsEscapeOn;
    output += bracketedPasteOn;
    output += mouseReportsOn;
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 0);
    tickit_pen_clear(pen);
    tickit_pen_set_bool_attr(pen, TICKIT_PEN_BOLD, true);
    tickit_term_setpen(term, pen);
    // Record what leaving costs, then drop it and what re-entering costs: the terminal
    // stays in full-screen mode and the library's idea of it matches again.
    const std::size_t mark = output.size();
    leaveFullScreen();
    exitBytes = output.substr(mark);
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 1);
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 0);
    tickit_pen_set_bool_attr(pen, TICKIT_PEN_BOLD, true);
    tickit_term_setpen(term, pen);
    output.resize(mark);
}

void TickitTerminal::leaveFullScreen() {
    setPlainPen();
    tickit_term_setctl_int(term, TICKIT_TERMCTL_CURSORVIS, 1);
    output += mouseReportsOff;
    output += bracketedPasteOff;
    tickit_term_setctl_int(term, TICKIT_TERMCTL_ALTSCREEN, 0);
    if (xtermFamily) {
        output += metaSendsEscapeOff;
        output += marginModeOff;
    }
}

void TickitTerminal::clear() {
    setPlainPen();
    tickit_term_clear(term);
}

void TickitTerminal::writeNotice(int row, int col, const std::string& text) {
    setPlainPen();
    tickit_term_goto(term, row, col);
    tickit_term_printn(term, text.data(), text.size());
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
    if (splitter.waiting()) heldSince = std::chrono::steady_clock::now();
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
    if (!splitter.waiting()) return -1;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - heldSince)
                            .count();
    return waited >= sequenceWaitMs ? 0 : sequenceWaitMs - static_cast<int>(waited);
}

void TickitTerminal::decideTimedOutInput() {
    if (inputTimeoutMs() != 0) return;
    splitter.expire([this](const InputPiece& piece) { takePiece(piece); });
}

std::vector<TermKeyEvent> TickitTerminal::takeEvents() {
    return std::exchange(events, {});
}

std::string TickitTerminal::takeOutput() {
    return std::exchange(output, {});
}

void TickitTerminal::moveTo(int row, int col) {
    tickit_term_goto(term, row, col);
}

namespace {

int decimalDigits(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

}  // namespace

// CSI n C / CSI n D (CSI C for one column) or CSI n G, whichever is shorter.
void TickitTerminal::moveAlongRow(int row, int fromCol, int toCol) {
    const int distance = toCol > fromCol ? toCol - fromCol : fromCol - toCol;
    const int relativeCost = distance == 1 ? 3 : 3 + decimalDigits(distance);
    const int absoluteCost = 3 + decimalDigits(toCol + 1);
    if (relativeCost <= absoluteCost) {
        tickit_term_move(term, 0, toCol - fromCol);
    } else if (!tickit_term_goto(term, -1, toCol)) {
        tickit_term_goto(term, row, toCol);
    }
}

void TickitTerminal::setAttribute(std::uint8_t attribute) {
    const TermPen want = penForAttribute(attribute, colorMode);
    tickit_pen_clear(pen);
    if (want.fg >= 0) tickit_pen_set_colour_attr(pen, TICKIT_PEN_FG, want.fg);
    if (want.bg >= 0) tickit_pen_set_colour_attr(pen, TICKIT_PEN_BG, want.bg);
    if (want.direct) {
        tickit_pen_set_colour_attr_rgb8(pen, TICKIT_PEN_FG,
                                        {want.fgRgb.r, want.fgRgb.g, want.fgRgb.b});
        tickit_pen_set_colour_attr_rgb8(pen, TICKIT_PEN_BG,
                                        {want.bgRgb.r, want.bgRgb.g, want.bgRgb.b});
    }
    tickit_pen_set_bool_attr(pen, TICKIT_PEN_BOLD, want.bold);
    tickit_pen_set_bool_attr(pen, TICKIT_PEN_REVERSE, want.reverse);
    tickit_pen_set_bool_attr(pen, TICKIT_PEN_BLINK, want.blink);
    tickit_pen_set_int_attr(pen, TICKIT_PEN_UNDER,
                            want.underline ? TICKIT_PEN_UNDER_SINGLE : TICKIT_PEN_UNDER_NONE);
    tickit_term_setpen(term, pen);
}

void TickitTerminal::putGlyph(std::uint8_t character) {
    glyph.clear();
    appendGlyph(glyph, character, utf8);
    tickit_term_printn(term, glyph.data(), glyph.size());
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
