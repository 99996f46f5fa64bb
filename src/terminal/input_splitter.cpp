#include "terminal/input_splitter.h"

#include <string_view>

#include "console/utf8.h"
#include "terminal/key_forms.h"

namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char bel = 0x07;
constexpr unsigned char can = 0x18;  // CAN and SUB cancel a sequence under way
constexpr unsigned char sub = 0x1A;
constexpr unsigned char del = 0x7F;
// No parameter of a key is larger than the last Unicode character.
constexpr long largestNumber = 0x10FFFF;
// The final bytes of the sequences terminals send for keys: cursor and editing keys,
// F1-F4 with modifiers, Back-Tab, rxvt's Ctrl and Ctrl-Shift keys and Shift-arrows,
// keys by code, and the ESC [ n ~ family.
constexpr std::string_view keyFinals = "@ABCDEFGHPQRSZ^abcdu~";

bool isParameter(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediate(unsigned char b) {
    return b >= 0x20 && b <= 0x2F;
}
bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}
// A control character within a sequence is a key of its own (as a terminal would carry
// it out there), and the sequence goes on; ESC, CAN and SUB end the sequence instead.
bool isControlWithin(unsigned char b) {
    return b < 0x20 && b != esc && b != can && b != sub;
}
// Whether a whole control sequence (ESC [, parameters, intermediates, final) is one a
// terminal sends for a key, and so one the library may read.
bool isKeySequence(std::string_view sequence) {
    std::string_view body = sequence.substr(2, sequence.size() - 3);
    const auto final = static_cast<unsigned char>(sequence.back());
    if (keyFinals.find(static_cast<char>(final)) == std::string_view::npos) return false;
    long number = 0;
    for (char c : body) {
        if (c == ';') {
            number = 0;
        } else if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            if (number > largestNumber) return false;
        } else {
            return false;  // a private marker, a sub-parameter, an intermediate
        }
    }
    // A key by code must begin with its code.
    return final != 'u' || (!body.empty() && body[0] != ';');
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

void InputSplitter::feed(const char* bytes, std::size_t length, const Take& receiver) {
    take = &receiver;
    for (std::size_t i = 0; i < length; ++i) step(static_cast<unsigned char>(bytes[i]));
    flushLibrary();
    take = nullptr;
}

void InputSplitter::expire(const Take& receiver) {
    take = &receiver;
    if (state != State::ground && state != State::paste) {
        const bool doubled = held.size() >= 2 && held[1] == '\x1b';
        const std::string_view after = std::string_view(held).substr(doubled ? 2 : 1);
        if (state == State::escape) {
            emitKey(doubled ? "M-Escape" : "Escape");
        } else if (after == "[" || after == "O" || after == "P" || after == "]") {
            // Alone, these were Alt with the key; with more after them, a cut sequence.
            const std::string name = "M-" + std::string(after);
            emitKey(name.c_str());
        } else {
            drop();
        }
        state = State::ground;
    }
    flushLibrary();
    take = nullptr;
}

void InputSplitter::step(unsigned char byte) {
    switch (state) {
        case State::ground:
            return begin(byte);
        case State::escape:
            return afterEscape(byte);
        case State::sequence:
            return inSequence(byte);
        case State::x10:
            hold(byte);
            if (held.size() == 6) {
                state = State::ground;
                if (auto report = parseMouseReport(held)) {
                    InputPiece piece{InputPiece::Kind::mouse, held};
                    piece.mouse = *report;
                    emit(std::move(piece));
                } else {
                    drop();
                }
            }
            return;
        case State::linuxKey:
            if (byte >= 'A' && byte <= 'E') {
                hold(byte);
                state = State::ground;
                return toLibrary(held);
            }
            state = State::ground;
            drop();
            if (!isFinal(byte)) begin(byte);
            return;
        case State::ss3:
            return inSs3(byte);
        case State::stringIntro:
            if (isIntermediate(byte) || isParameter(byte)) {
                osc = held.back() == ']';
                hold(byte);
                state = State::string;
                return;
            }
            state = State::ground;
            emitKey(held.back() == ']' ? "M-]" : "M-P");
            return begin(byte);
        case State::string:
        case State::stringEsc:
            return inString(byte);
        case State::character:
            if (isUtf8Continuation(byte)) {
                hold(byte);
                if (--continuations == 0) {
                    state = State::ground;
                    toLibrary(held);
                }
                return;
            }
            state = State::ground;
            drop();
            return begin(byte);
        case State::paste:
            if (!paste.take(byte, [this](std::string c) { emitPasted(std::move(c)); })) {
                state = State::ground;
            }
            return;
    }
}

void InputSplitter::begin(unsigned char byte) {
    held.clear();
    overlong = false;
    switch (byte) {
        case esc:
            hold(byte);
            state = State::escape;
            return;
        // The 8-bit forms of CSI, SS3, DCS and OSC, as the library reads them too.
        case 0x9B:
            held = "\x1b[";
            state = State::sequence;
            return;
        case 0x8F:
            held = "\x1bO";
            state = State::ss3;
            return;
        case 0x90:
        case 0x9D:
            held = byte == 0x90 ? "\x1bP" : "\x1b]";
            osc = byte == 0x9D;
            state = State::string;
            return;
        default:
            break;
    }
    if (!utf8 || byte < 0x80) return toLibrary(std::string(1, static_cast<char>(byte)));
    continuations = utf8ContinuationsAfter(byte);
    hold(byte);
    if (continuations > 0) {
        state = State::character;
    } else {
        drop();  // a byte no UTF-8 character begins with
    }
}

void InputSplitter::afterEscape(unsigned char byte) {
    const bool doubled = held.size() == 2;
    if (byte == '[' || byte == 'O') {
        hold(byte);
        state = byte == '[' ? State::sequence : State::ss3;
        return;
    }
    if (doubled) {
        // ESC ESC and not a sequence: Alt-Esc, and the byte begins afresh.
        state = State::ground;
        emitKey("M-Escape");
        return begin(byte);
    }
    if (byte == esc) {
        hold(byte);
        return;
    }
    if (byte == 'P' || byte == ']') {
        hold(byte);
        state = State::stringIntro;
        return;
    }
    state = State::ground;
    if (!utf8 || byte < 0x80) {
        hold(byte);
        return toLibrary(held);  // Alt with the key
    }
    if (utf8ContinuationsAfter(byte) > 0) {
        hold(byte);
        continuations = utf8ContinuationsAfter(byte);
        state = State::character;
        return;
    }
    emitKey("Escape");
    begin(byte);
}

void InputSplitter::inSequence(unsigned char byte) {
    const std::size_t intro = held[1] == '\x1b' ? 3 : 2;
    if (held.size() == intro && byte == 'M') {
        if (intro == 3) held.erase(0, 1);  // no Alt with a mouse report
        hold(byte);
        state = State::x10;
        return;
    }
    if (held.size() == intro && byte == '[') {
        hold(byte);
        state = State::linuxKey;
        return;
    }
    if (isParameter(byte) || isIntermediate(byte)) {
        const bool dollarKey = byte == '$' && dollarKeys &&
                               allDigits(std::string_view(held).substr(intro)) && !overlong;
        hold(byte);
        if (dollarKey) {
            // Alone and in xterm's form: together with what follows, the library reads on
            // past the '$' as if the sequence went on (and crashes on ESC [ 6 $ C).
            state = State::ground;
            emit({InputPiece::Kind::library, xtermKeyForm(held)});
        }
        return;
    }
    if (isFinal(byte)) {
        hold(byte);
        return finishSequence();
    }
    if (isControlWithin(byte)) return toLibrary(std::string(1, static_cast<char>(byte)));
    // Broken off: DEL is where the library too would end it; CAN and SUB cancel it; any
    // other byte begins afresh.
    state = State::ground;
    drop();
    if (byte != del && byte != can && byte != sub) begin(byte);
}

void InputSplitter::finishSequence() {
    state = State::ground;
    if (overlong) return drop();
    const bool doubled = held[1] == '\x1b';
    const std::string_view sequence = std::string_view(held).substr(doubled ? 1 : 0);
    if (sequence == "\x1b[200~") {
        state = State::paste;
        ++pastes;
        return paste.begin();
    }
    if (sequence == "\x1b[201~") return drop();  // the end of a paste that never began
    const char final = sequence.back();
    if (final == 'M' || final == 'm') {
        auto report = parseMouseReport(sequence);
        if (!report) return drop();
        InputPiece piece{InputPiece::Kind::mouse, held};
        piece.mouse = *report;
        return emit(std::move(piece));
    }
    if (!isKeySequence(sequence)) return drop();
    toLibrary(xtermKeyForm(held));
}

void InputSplitter::inSs3(unsigned char byte) {
    const bool doubled = held[1] == '\x1b';
    const bool bare = held.size() == (doubled ? 3u : 2u);
    if (isParameter(byte)) {
        hold(byte);
        return;
    }
    if (isControlWithin(byte)) return toLibrary(std::string(1, static_cast<char>(byte)));
    state = State::ground;
    if (isFinal(byte)) {
        hold(byte);
        // Keys send ESC O and one letter; with parameters it is no key the library knows.
        return bare ? toLibrary(held) : drop();
    }
    if (bare) {
        emitKey("M-O");
    } else {
        drop();
    }
    begin(byte);
}

void InputSplitter::inString(unsigned char byte) {
    if (state == State::stringEsc) {
        if (byte == '\\') {
            state = State::ground;
            return drop();
        }
        // An ESC that does not end the string cuts it off and begins something new.
        state = State::ground;
        drop();
        begin(esc);
        return afterEscape(byte);
    }
    if (byte == esc) {
        state = State::stringEsc;
        return;
    }
    const bool ends = (osc && byte == bel) || (!utf8 && byte == 0x9C);
    if (ends || byte == can || byte == sub) {
        state = State::ground;
        return drop();
    }
    hold(byte);
}

void InputSplitter::hold(unsigned char byte) {
    if (held.size() < maxUnit) {
        held += static_cast<char>(byte);
    } else {
        overlong = true;
    }
}

void InputSplitter::toLibrary(const std::string& unit) {
    if (pending.size() + unit.size() > maxPush) flushLibrary();
    pending += unit;
}

void InputSplitter::flushLibrary() {
    if (pending.empty()) return;
    InputPiece piece{InputPiece::Kind::library, std::move(pending)};
    pending.clear();
    (*take)(piece);
}

void InputSplitter::emit(InputPiece piece) {
    flushLibrary();
    (*take)(piece);
}

void InputSplitter::emitKey(const char* name) {
    emit({InputPiece::Kind::key, name});
}

void InputSplitter::drop() {
    emit({InputPiece::Kind::dropped, held});
    held.clear();
}

void InputSplitter::emitPasted(std::string character) {
    InputPiece piece{InputPiece::Kind::pasted, std::move(character)};
    piece.paste = pastes;
    emit(std::move(piece));
}
