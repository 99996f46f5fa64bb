#include "terminal/input_guard.h"

namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char c1Csi = 0x9B;
constexpr char harmlessFinal = 'z';
// No parameter of a key or an answer is larger than the last Unicode character.
constexpr long largestNumber = 0x10FFFF;

bool isParameter(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
// The library ends a sequence at DEL too.
bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7F;
}
// The finals that, after other bytes than parameters, the library mistakes for keys.
bool isKeyLikeFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x5A;
}

// As the library reads UTF-8: the old five- and six-byte forms included, so a 0x9B after
// any of these leads is part of a character, not a sequence.
int continuationsAfter(unsigned char lead) {
    if (lead >= 0xC0 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF7) return 3;
    if (lead >= 0xF8 && lead <= 0xFB) return 4;
    if (lead >= 0xFC && lead <= 0xFD) return 5;
    return 0;
}

}  // namespace

void InputGuard::feed(const char* bytes, std::size_t length, const Push& push) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += take(static_cast<unsigned char>(bytes[i]));
        if (askLibrary) {
            askLibrary = false;
            const bool waits = push(out);
            out.clear();
            if (!waits) reset();  // the byte ended a key the library knows
        }
    }
    if (!out.empty()) push(out);
}

void InputGuard::reset() {
    state = State::text;
    odd = false;
    codeFirst = false;
    number = 0;
    hugeNumber = false;
    subParameter = false;
}

void InputGuard::countParameter(unsigned char byte) {
    if (byte == ':') subParameter = true;
    if (byte < '0' || byte > '9') {
        number = 0;
        return;
    }
    number = number * 10 + (byte - '0');
    if (number > largestNumber) {
        hugeNumber = true;
        number = largestNumber;
    }
}

char InputGuard::take(unsigned char byte) {
    const char same = static_cast<char>(byte);
    if (state == State::sequence) {
        if (atStart) codeFirst = byte >= '0' && byte <= '9';
        atStart = false;
        if (isFinal(byte)) {
            // A key by code reads its code even when there is none.
            const bool harmful = hugeNumber || (odd && isKeyLikeFinal(byte)) ||
                                 (byte == 'u' && (odd || !codeFirst || subParameter));
            reset();
            return harmful ? harmlessFinal : same;
        }
        if (!odd && isParameter(byte)) {
            countParameter(byte);
            return same;
        }
        askLibrary = !odd;
        odd = true;
        return same;
    }
    if (state == State::escape && byte == '[') {
        state = State::sequence;
        atStart = true;
        return same;
    }
    state = State::text;
    if (byte == esc) {
        state = State::escape;
        continuations = 0;
    } else if (byte == c1Csi && continuations == 0) {
        state = State::sequence;
        atStart = true;
    } else if (byte >= 0x80 && byte <= 0xBF && continuations > 0) {
        --continuations;
    } else {
        continuations = continuationsAfter(byte);
    }
    return same;
}
