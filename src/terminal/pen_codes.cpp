/*
 * Turns a change of pen into bytes appended to the caller's string. appendPenChange builds two SGR
 * parameter lists in small stack buffers, one that resets first and one holding only the
 * differences, and sends the shorter between ESC [ and m. When caps.ecmaPen is false it sends the
 * terminal entry's own strings instead, starting from the plain pen. Nothing is kept between
 * calls, so the caller has to know which pen the terminal has.
 */
#include "terminal/pen_codes.h"

namespace {

// SGR parameters, built without allocating: the longest (a reset, two direct colours and
// every attribute) takes 43 bytes.
class Parameters {
  public:
    bool empty() const { return length == 0; }
    std::size_t size() const { return length; }
    const char* data() const { return text; }
    Parameters& operator+=(char c) {
        text[length++] = c;
        return *this;
    }
    Parameters& operator+=(const char* s) {
        while (*s != '\0') text[length++] = *s++;
        return *this;
    }

  private:
    char text[64];
    std::size_t length = 0;
};

// Takes the digits from the right, then writes them in reverse: 130 is stored as 0, 3, 1. The do
// loop gives 0 its one digit; value must not be negative.
void appendNumber(Parameters& out, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out += digits[--n];
}

// One SGR parameter for a colour (with the separator before it when not the first).
void appendColour(Parameters& params, const TerminalCaps& caps, const TermPen& pen,
                  bool background) {
    if (!params.empty()) params += ';';
    const int index = background ? pen.bg : pen.fg;
    if (pen.direct) {
        const Rgb rgb = background ? pen.bgRgb : pen.fgRgb;
        params += background ? "48:2:" : "38:2:";
        appendNumber(params, rgb.r);
        params += ':';
        appendNumber(params, rgb.g);
        params += ':';
        appendNumber(params, rgb.b);
    } else if (index < 0) {
        params += background ? "49" : "39";
    } else if (index < 8) {
        params += background ? '4' : '3';
        appendNumber(params, index);
    } else if (index < 16 && caps.brightColors) {
        // Indices 8-15 become 90-97 or 100-107: background 12 gives 10 and then 4, so 104.
        params += background ? "10" : "9";
        appendNumber(params, index - 8);
    } else {
        params += background ? "48;5;" : "38;5;";
        appendNumber(params, index);
    }
}

void appendFlag(Parameters& params, const char* code) {
    if (!params.empty()) params += ';';
    params += code;
}

bool sameColour(const TermPen& a, const TermPen& b, bool background) {
    // An exact colour and an indexed one count as different, even where they would look alike.
    if (a.direct != b.direct) return false;
    if (a.direct) return background ? a.bgRgb == b.bgRgb : a.fgRgb == b.fgRgb;
    return background ? a.bg == b.bg : a.fg == b.fg;
}

// The parameters that set every part of the pen after a reset.
Parameters fullParameters(const TerminalCaps& caps, const TermPen& to) {
    Parameters params;
    params += '0';
    // A negative index needs no code here, as the reset has already restored the default colour.
    if (to.fg >= 0 || to.direct) appendColour(params, caps, to, false);
    if (to.bg >= 0 || to.direct) appendColour(params, caps, to, true);
    if (to.bold) appendFlag(params, "1");
    if (to.underline) appendFlag(params, "4");
    if (to.blink) appendFlag(params, "5");
    if (to.reverse) appendFlag(params, "7");
    // An empty list means the same reset as 0, so the normal pen costs only ESC [ m.
    return params.size() == 1 ? Parameters() : params;
}

Parameters changedParameters(const TerminalCaps& caps, const TermPen& from, const TermPen& to) {
    Parameters params;
    if (!sameColour(from, to, false)) appendColour(params, caps, to, false);
    if (!sameColour(from, to, true)) appendColour(params, caps, to, true);
    if (from.bold != to.bold) appendFlag(params, to.bold ? "1" : "22");
    if (from.underline != to.underline) appendFlag(params, to.underline ? "4" : "24");
    if (from.blink != to.blink) appendFlag(params, to.blink ? "5" : "25");
    if (from.reverse != to.reverse) appendFlag(params, to.reverse ? "7" : "27");
    return params;
}

// A terminal without SGR numbers: the normal pen, then the entry's string for each
// attribute and colour.
void appendEntryPen(std::string& out, const TerminalCaps& caps, const TermPen& to) {
    // The strings after this only add to the pen, so whatever was on before has to be cleared
    // first.
    out += caps.plainPen;
    if (to.bold) out += caps.bold;
    if (to.underline) out += caps.underline;
    if (to.blink) out += caps.blink;
    if (to.reverse) out += caps.reverse;
    if (to.fg >= 0 && !caps.setForeground.empty()) out += runTerminfo(caps.setForeground, to.fg);
    if (to.bg >= 0 && !caps.setBackground.empty()) out += runTerminfo(caps.setBackground, to.bg);
}

}  // namespace

void appendPenChange(std::string& out, const TerminalCaps& caps, const TermPen* from,
                     const TermPen& to) {
    if (from != nullptr && *from == to) return;
    if (!caps.ecmaPen) {
        appendEntryPen(out, caps, to);
        return;
    }
    const Parameters full = fullParameters(caps, to);
    const Parameters* shortest = &full;
    Parameters changed;
    // Without a known pen there are no differences to compute, so the list with the reset is sent.
    if (from != nullptr) {
        changed = changedParameters(caps, *from, to);
        // From bold 7 on 4 to the default pen the differences are 39;49;22, eight bytes against
        // none, so the reset wins; a tie goes to the differences.
        if (changed.size() <= full.size()) shortest = &changed;
    }
    out += "\033[";
    out.append(shortest->data(), shortest->size());
    out += 'm';
}
