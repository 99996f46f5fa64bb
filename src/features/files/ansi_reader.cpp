#include "features/files/ansi_reader.h"

#include <algorithm>
#include <string>

#include "console/cp437_lookalike.h"
#include "console/pc_colors.h"

namespace {

constexpr std::uint8_t escapeByte = 0x1B;
constexpr std::uint8_t eofByte = 0x1A;
// Numbers beyond this mean nothing more to a document; the cap keeps a hostile file
// from overflowing them. The cursor may stand one row below the last a document holds,
// where what it draws is dropped.
constexpr int numberLimit = 99999;
constexpr int rowLimit = documentMaxRows;
// The widest line a SAUCE record can ask for that is still worth wrapping at.
constexpr int widthLimit = 4096;
constexpr Cell plainBlank = 0x0720;

// One of the 256 colours of today's terminals as red, green, blue: the sixteen
// standard ones are the PC's, then a 6 x 6 x 6 cube, then 24 greys.
void colorOf256(int index, int& red, int& green, int& blue) {
    if (index < 16) {
        const Rgb& pc = vgaColors[ansiPcOrder[index & 7] + (index & 8)];
        red = pc.r, green = pc.g, blue = pc.b;
    } else if (index < 232) {
        constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
        red = levels[(index - 16) / 36];
        green = levels[(index - 16) / 6 % 6];
        blue = levels[(index - 16) % 6];
    } else {
        red = green = blue = 8 + 10 * (index - 232);
    }
}

}  // namespace

AnsiDecoder::AnsiDecoder(AnsiReading reading) : how(reading) {
    how.width = std::clamp(how.width, 1, widthLimit);
}

Document AnsiDecoder::document() const {
    Document whole = cells;
    whole.look = {};
    if (rowsDrawn == 0) whole.resize(1, plainBlank);
    return whole;
}

ScreenBytes AnsiDecoder::screen() const {
    return cells.screenAt(0, plainBlank);
}

void AnsiDecoder::growTo(int rows) {
    if (rows > rowsDrawn) {
        cells.resize(rows, plainBlank);
        rowsDrawn = rows;
    }
}

bool AnsiDecoder::feed(std::uint8_t byte) {
    switch (state) {
        case State::ended:
            return false;
        case State::escape:
            state = State::text;
            if (byte == '[') {
                state = State::sequence;
                parameters[0] = -1;
                count = 0;
                privateSequence = false;
                return true;
            }
            if (byte == '7' || byte == '8') {
                perform(byte == '7' ? 's' : 'u');
                return true;
            }
            return feed(byte);  // a lone escape is dropped
        case State::sequence:
            if (byte >= 0x20 && byte <= 0x7E) {
                sequenceByte(byte);
                return true;
            }
            state = State::text;  // a sequence cut short by a control byte
            return feed(byte);
        case State::text:
            break;
    }
    if (byte == eofByte) {
        state = State::ended;
        return false;
    }
    text(byte);
    return true;
}

void AnsiDecoder::text(std::uint8_t byte) {
    // A cursor that stands just past the end of a line goes to the next one before the
    // next byte acts, as ANSI-art viewers do; in a text file a line end takes its place.
    const bool lineEnd = byte == 0x0D || byte == 0x0A;
    if (col == how.width && !(how.textFile && lineEnd)) {
        col = 0;
        row = std::min(row + 1, rowLimit);
    }
    switch (byte) {
        case escapeByte:
            pendingBytes = 0;
            state = State::escape;
            break;
        case 0x0D:
            col = 0;
            break;
        case 0x0A:
            row = std::min(row + 1, rowLimit);
            col = 0;
            break;
        case 0x09:
            col = how.textFile ? std::min((col / 8 + 1) * 8, how.width - 1)
                               : std::min(col + 8, numberLimit);
            break;
        default:
            character(byte);
    }
}

// A byte of text: a code page 437 glyph, or part of a UTF-8 character.
void AnsiDecoder::character(std::uint8_t byte) {
    if (!how.utf8 || byte < 0x80) {
        pendingBytes = 0;
        glyph(byte);
        return;
    }
    if (byte >= 0xC0) {
        pendingBytes = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        pending = byte & (0x3F >> pendingBytes);
        return;
    }
    if (pendingBytes == 0) return;  // a stray continuation byte
    pending = pending << 6 | (byte & 0x3F);
    if (--pendingBytes > 0) return;
    if (pending == 0xFEFF) return;  // the byte order mark
    for (char c : cp437Lookalike(pending)) glyph(static_cast<std::uint8_t>(c));
}

void AnsiDecoder::glyph(std::uint8_t character) {
    if (row >= rowLimit) {
        pastLimit = true;
    } else if (col >= screenCols) {
        // Cut off, but the art is as tall as what it drew, as viewers size it.
        widestColumn = std::max(widestColumn, col + 1);
        growTo(row + 1);
    } else {
        growTo(row + 1);
        cells.setCellAt(row, col, makeCell(character, attribute()));
    }
    col = std::min(col + 1, numberLimit);
}

void AnsiDecoder::sequenceByte(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        int& value = parameters[count];
        // The first digit replaces the -1 that marks a missing number: "12" goes from -1 to 1 to
        // 12. Capping after each digit keeps the next multiplication far from overflow.
        value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), numberLimit);
    } else if (byte == ';' || byte == ':') {
        // count is the index of the number being read, not how many there are, and must stay below
        // maxParameters.
        if (count + 1 < maxParameters) parameters[++count] = -1;
    } else if (byte >= 0x40) {
        state = State::text;
        if (!privateSequence) perform(byte);
    } else {
        // '?', '<', '=', '>' and intermediate bytes: a sequence for some other device.
        privateSequence = true;
    }
}

int AnsiDecoder::parameter(int index, int fallback) const {
    // Slots beyond count may still hold numbers of an earlier sequence, so the index is tested
    // first. In ESC[;5H the row is missing and falls back to 1, while the column is 5.
    if (index > count || parameters[index] < 0) return fallback;
    return parameters[index];
}

void AnsiDecoder::perform(std::uint8_t final) {
    const int steps = std::max(1, parameter(0, 1));
    const long width = how.width;
    const long rowStart = row * width;
    const long cursor = rowStart + std::min<long>(col, width);
    switch (final) {
        case 'm':
            selectGraphics();
            break;
        case 't':
            pabloColor();
            break;
        case 'H':
        case 'f':
            // A column past the line's end is kept: what is drawn there is cut off.
            row = std::clamp(parameter(0, 1), 1, rowLimit) - 1;
            col = std::clamp(parameter(1, 1), 1, numberLimit) - 1;
            break;
        case 'A':
            row = std::max(0, row - steps);
            break;
        case 'B':
            row = std::min(rowLimit, row + steps);
            break;
        case 'C':
            // Stops just past the end of the line, so the next glyph starts the next.
            col = std::min(how.width, col + steps);
            break;
        case 'D':
            col = std::max(0, col - steps);
            break;
        case 's':
            savedRow = row;
            savedCol = col;
            break;
        case 'u':
            row = savedRow;
            col = savedCol;
            break;
        case 'J':
            if (parameter(0, 0) == 0) erase(cursor, rowsDrawn * width);
            if (parameter(0, 0) == 1) erase(0, cursor + 1);
            if (parameter(0, 0) == 2) {
                // What was drawn before is gone, as viewers show it; a terminal clears
                // its screen in the pen's colour, which a plain clear adds no rows for.
                cells.bytes.clear();
                rowsDrawn = 0;
                if (attribute() != cellAttr(plainBlank)) growTo(screenRows);
                erase(0, rowsDrawn * width);
                row = 0;
                col = 0;
            }
            break;
        case 'K':
            if (parameter(0, 0) == 0) erase(cursor, rowStart + width);
            if (parameter(0, 0) == 1) erase(rowStart, cursor + 1);
            if (parameter(0, 0) == 2) erase(rowStart, rowStart + width);
            break;
        default:
            break;  // other sequences do not draw
    }
}

void AnsiDecoder::pcColor(int& target, int red, int green, int blue) {
    target = nearestPcColor(red, green, blue);
    if (&target == &bg && target >= 8) brightBackgrounds = true;
}

// 38/48 ; 5 ; n picks one of the 256 colours, 38/48 ; 2 ; r ; g ; b gives one directly;
// each becomes the nearest of the PC's sixteen. i is left on the last number used.
void AnsiDecoder::extendedColor(int& i, bool foreground) {
    int& target = foreground ? fg : bg;
    const int kind = i < count ? parameters[i + 1] : -1;
    if (kind == 5) {
        const int index = i + 1 < count ? parameters[i + 2] : -1;
        if (index >= 0 && index < 256) {
            int red = 0, green = 0, blue = 0;
            colorOf256(index, red, green, blue);
            pcColor(target, red, green, blue);
        }
        i += 2;
    } else if (kind == 2) {
        if (i + 4 <= count) {
            auto level = [&](int at) { return std::clamp(parameters[at], 0, 255); };
            pcColor(target, level(i + 2), level(i + 3), level(i + 4));
        }
        i += 4;
    }
}

// PabloDraw's 24-bit colour: ESC [ 0 ; r ; g ; b t for the background, 1 for the
// foreground.
void AnsiDecoder::pabloColor() {
    if (count != 3) return;
    auto level = [&](int at) { return std::clamp(parameter(at, 0), 0, 255); };
    if (parameter(0, -1) == 0) pcColor(bg, level(1), level(2), level(3));
    if (parameter(0, -1) == 1) pcColor(fg, level(1), level(2), level(3));
}

void AnsiDecoder::selectGraphics() {
    for (int i = 0; i <= count; ++i) {
        const int value = std::max(0, parameters[i]);
        if (value == 0) {
            fg = 7;
            bg = 0;
            bold = blink = reverse = false;
        } else if (value == 1) {
            bold = true;
        } else if (value == 5 || value == 6) {
            blink = blinkAsked = true;
        } else if (value == 7) {
            reverse = true;
        } else if (value == 22) {
            bold = false;
        } else if (value == 25) {
            blink = false;
        } else if (value == 27) {
            reverse = false;
        } else if (value >= 30 && value <= 37) {
            fg = ansiPcOrder[value - 30];
        } else if (value == 39) {
            fg = 7;
        } else if (value >= 40 && value <= 47) {
            bg = ansiPcOrder[value - 40];
        } else if (value == 49) {
            bg = 0;
        } else if (value >= 90 && value <= 97) {
            fg = ansiPcOrder[value - 90] + 8;
        } else if (value >= 100 && value <= 107) {
            bg = ansiPcOrder[value - 100] + 8;
            brightBackgrounds = true;
        } else if (value == 38 || value == 48) {
            extendedColor(i, value == 38);
        }
    }
}

void AnsiDecoder::erase(long from, long to) {
    const Cell blank = makeCell(' ', attribute());
    const long width = how.width;
    from = std::max(0L, from);
    to = std::min(to, rowsDrawn * width);
    for (long start = from; start < to; start = (start / width + 1) * width) {
        const int eraseRow = static_cast<int>(start / width);
        const long rowEnd = std::min(to, (eraseRow + 1) * width);
        const long last = std::min<long>(rowEnd - eraseRow * width, screenCols);
        for (long c = start % width; c < last; ++c) {
            cells.setCellAt(eraseRow, static_cast<int>(c), blank);
        }
    }
}

// Bold brightens the foreground; reverse swaps the colours but leaves the brightness
// with the foreground; a bright background is bit 7, as iCE-colour art stores it.
std::uint8_t AnsiDecoder::attribute() const {
    const int front = reverse ? bg : fg;
    const int back = reverse ? fg : bg;
    const bool brightFront = bold || (fg & 8) != 0;
    const bool brightBack = (bg & 8) != 0;
    // Foreground 12 on background 1 gives 0x1C. Reversed, the front is 1 and the back 4, and the
    // brightness stays in front: 0x49.
    int value = (front & 7) | (brightFront ? 8 : 0) | (back & 7) << 4;
    if (blink || brightBack) value |= 0x80;
    return static_cast<std::uint8_t>(value);
}

AnsiDecoder decodeAnsi(std::span<const std::uint8_t> data, AnsiReading reading) {
    AnsiDecoder decoder(reading);
    for (std::uint8_t byte : data) {
        if (!decoder.feed(byte)) break;
    }
    return decoder;
}
