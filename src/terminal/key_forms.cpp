/*
 * Picks the modifier from the final byte and rebuilds the sequence around its number; input that
 * fails a check is copied unchanged.
 */
#include "terminal/key_forms.h"

namespace {

// xterm's modifier parameter for rxvt's final byte, or 0 for none of rxvt's forms.
char modifierOf(char final) {
    switch (final) {
        case '$':
            return '2';  // Shift
        case '^':
            return '5';  // Ctrl
        case '@':
            return '6';  // Ctrl-Shift
        default:
            return 0;
    }
}

}  // namespace

std::string xtermKeyForm(std::string_view sequence) {
    const std::size_t intro = sequence.starts_with("\x1b\x1b[") ? 3 : 2;
    // At least one byte must stand between the bracket and the final byte, so number is never
    // empty below.
    if (sequence.size() < intro + 2 || sequence.substr(intro - 2, 2) != "\x1b[") {
        return std::string(sequence);
    }
    const char modifier = modifierOf(sequence.back());
    const std::string_view number = sequence.substr(intro, sequence.size() - intro - 1);
    if (modifier == 0 || number.size() > 2) return std::string(sequence);
    for (char c : number) {
        if (c < '0' || c > '9') return std::string(sequence);
    }
    // ESC [ 5 ^ has number 5 and modifier 5, giving ESC [ 5 ; 5 ~.
    std::string xterm(sequence.substr(0, intro + number.size()));
    xterm += ';';
    xterm += modifier;
    xterm += '~';
    return xterm;
}
