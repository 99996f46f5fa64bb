#include "terminal/input_guard.h"

namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char c1Csi = 0x9B;

bool isParameter(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediate(unsigned char b) {
    return b >= 0x20 && b <= 0x2F;
}
bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}
// The finals that, after intermediates, the library mistakes for keys.
bool isKeyLikeFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x5A;
}

int continuationsAfter(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

}  // namespace

std::string InputGuard::filter(const char* bytes, std::size_t length, long nowMs) {
    // A sequence left open long ago has been settled by the library's own timeout.
    if (state != State::text && nowMs - lastReadMs > splitWindowMs) state = State::text;
    lastReadMs = nowMs;
    std::string out;
    for (std::size_t i = 0; i < length; ++i) take(static_cast<unsigned char>(bytes[i]), out);
    out += held;
    held.clear();
    return out;
}

void InputGuard::take(unsigned char byte, std::string& out) {
    switch (state) {
        case State::intermediates:
            if (isIntermediate(byte)) {
                held += static_cast<char>(byte);
                return;
            }
            state = State::text;
            if (isKeyLikeFinal(byte)) {
                out += 'z';
                held.clear();
                return;
            }
            out += held;  // a sequence the library parses safely
            held.clear();
            if (isFinal(byte)) {
                out += static_cast<char>(byte);
                return;
            }
            break;  // not part of the sequence: taken as a new byte below
        case State::sequence:
            if (isParameter(byte)) {
                out += static_cast<char>(byte);
                return;
            }
            if (isIntermediate(byte)) {
                state = State::intermediates;
                held = static_cast<char>(byte);
                return;
            }
            state = State::text;
            if (isFinal(byte)) {
                out += static_cast<char>(byte);
                return;
            }
            break;
        case State::escape:
            state = byte == '[' ? State::sequence : State::text;
            if (byte == '[') {
                out += static_cast<char>(byte);
                return;
            }
            break;
        case State::text:
            break;
    }
    // A byte of text, or the first byte after a sequence.
    out += static_cast<char>(byte);
    if (byte == esc) {
        state = State::escape;
        continuations = 0;
    } else if (byte == c1Csi && continuations == 0) {
        state = State::sequence;
    } else if (byte >= 0x80 && byte <= 0xBF && continuations > 0) {
        --continuations;
    } else {
        continuations = continuationsAfter(byte);
    }
}
