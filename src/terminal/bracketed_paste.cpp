/*
 * Splits pasted bytes into characters while watching for the end marker. take holds back bytes
 * that match the marker so far and passes the rest to text, which joins UTF-8 sequences and
 * unifies line ends. begin has to run before each paste, because a finished one can leave a
 * half-read character or the CR flag behind.
 */
#include "terminal/bracketed_paste.h"

#include <string_view>

#include "console/utf8.h"

namespace {

constexpr std::string_view endMarker = "\x1b[201~";

}  // namespace

void BracketedPaste::begin() {
    endMatched = 0;
    continuations = 0;
    afterCr = false;
}

bool BracketedPaste::take(unsigned char byte, const Character& character) {
    if (static_cast<char>(byte) == endMarker[endMatched]) {
        if (++endMatched < endMarker.size()) return true;
        endMatched = 0;
        return false;
    }
    if (endMatched > 0) {
        // Not the end after all: what looked like its beginning was pasted text (its ESC
        // dropped as every pasted control character is).
        const std::size_t matched = endMatched;
        endMatched = 0;
        for (std::size_t i = 0; i < matched; ++i) {
            text(static_cast<unsigned char>(endMarker[i]), character);
        }
        // The byte that broke the match may itself start the marker, so it is tried again;
        // endMatched is 0 now, so this goes one level deep.
        return take(byte, character);
    }
    text(byte, character);
    return true;
}

void BracketedPaste::text(unsigned char byte, const Character& character) {
    if (continuations > 0) {
        if (isUtf8Continuation(byte)) {
            partial += static_cast<char>(byte);
            if (--continuations == 0) character(partial);
            return;
        }
        continuations = 0;  // a broken character is dropped
    }
    const bool cr = byte == '\r';
    // CR LF yields one line end, LF LF two.
    const bool lineEnd = cr || (byte == '\n' && !afterCr);
    afterCr = cr;
    if (lineEnd) return character("\r");
    if (byte == '\t') return character("\t");
    if (byte < 0x20 || byte == 0x7F) return;
    if (!utf8 || byte < 0x80) return character(encodeUtf8(byte));
    continuations = utf8ContinuationsAfter(byte);
    if (continuations > 0) {
        partial.assign(1, static_cast<char>(byte));
    } else {
        continuations = 0;
    }
}
