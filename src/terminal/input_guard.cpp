#include "terminal/input_guard.h"

namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char c1Csi = 0x9B;

bool isParameter(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}
// The finals that, after other bytes than parameters, the library mistakes for keys.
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

std::string InputGuard::filter(const char* bytes, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) take(static_cast<unsigned char>(bytes[i]), out);
    out += held;
    held.clear();
    return out;
}

void InputGuard::reset() {
    state = State::text;
    odd = false;
    held.clear();
}

void InputGuard::take(unsigned char byte, std::string& out) {
    if (state == State::sequence) {
        if (isFinal(byte)) {
            if (odd && isKeyLikeFinal(byte)) {
                out += 'z';
            } else {
                out += held;
                out += static_cast<char>(byte);
            }
            reset();
        } else if (!odd && isParameter(byte)) {
            out += static_cast<char>(byte);
        } else {
            odd = true;
            held += static_cast<char>(byte);
        }
        return;
    }
    out += static_cast<char>(byte);
    if (state == State::escape && byte == '[') {
        state = State::sequence;
        return;
    }
    state = State::text;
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
