#include "features/files/ansi_reader.h"

#include <algorithm>

namespace {

constexpr std::uint8_t escapeByte = 0x1B;
constexpr std::uint8_t eofByte = 0x1A;
// Numbers beyond this mean nothing more to a document; the cap keeps a hostile file
// from overflowing them. The cursor may stand one row below the last a document holds,
// where what it draws is dropped.
constexpr int numberLimit = 99999;
// The widest line a SAUCE record can ask for that is still worth wrapping at.
constexpr int widthLimit = 4096;
constexpr int rowLimit = documentMaxRows;
constexpr Cell plainBlank = 0x0720;

// ANSI colour number -> PC colour number.
constexpr int pcOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

AnsiDecoder::AnsiDecoder(int width) : lineWidth(std::clamp(width, 1, widthLimit)) {}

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
    switch (byte) {
        case eofByte:
            state = State::ended;
            return false;
        case escapeByte:
            state = State::escape;
            break;
        case 0x0D:
            col = 0;
            break;
        case 0x0A:
            row = std::min(row + 1, rowLimit);
            col = 0;
            break;
        default:
            glyph(byte);
    }
    return true;
}

void AnsiDecoder::glyph(std::uint8_t character) {
    if (row >= rowLimit) {
        pastLimit = true;
    } else if (col >= screenCols) {
        widestColumn = std::max(widestColumn, col + 1);
    } else {
        growTo(row + 1);
        cells.setCellAt(row, col, makeCell(character, attribute()));
    }
    if (++col >= lineWidth) {
        col = 0;
        row = std::min(row + 1, rowLimit);
    }
}

void AnsiDecoder::sequenceByte(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        int& value = parameters[count];
        value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), numberLimit);
    } else if (byte == ';' || byte == ':') {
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
    if (index > count || parameters[index] < 0) return fallback;
    return parameters[index];
}

void AnsiDecoder::perform(std::uint8_t final) {
    const int steps = std::max(1, parameter(0, 1));
    const long cursor = static_cast<long>(row) * lineWidth + col;
    const long rowStart = static_cast<long>(row) * lineWidth;
    const long end = static_cast<long>(rowsDrawn) * lineWidth;
    switch (final) {
        case 'm':
            selectGraphics();
            break;
        case 'H':
        case 'f':
            row = std::clamp(parameter(0, 1), 1, rowLimit) - 1;
            col = std::clamp(parameter(1, 1), 1, lineWidth) - 1;
            break;
        case 'A':
            row = std::max(0, row - steps);
            break;
        case 'B':
            row = std::min(rowLimit, row + steps);
            break;
        case 'C':
            col = std::min(lineWidth - 1, col + steps);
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
            if (parameter(0, 0) == 0) erase(cursor, end);
            if (parameter(0, 0) == 1) erase(0, cursor + 1);
            if (parameter(0, 0) == 2) {
                // A terminal clears its whole screen in the pen's colour; a plain clear
                // adds no rows to the art.
                if (attribute() != cellAttr(plainBlank)) growTo(screenRows);
                erase(0, static_cast<long>(rowsDrawn) * lineWidth);
                row = 0;
                col = 0;
            }
            break;
        case 'K':
            if (parameter(0, 0) == 0) erase(cursor, rowStart + lineWidth);
            if (parameter(0, 0) == 1) erase(rowStart, cursor + 1);
            if (parameter(0, 0) == 2) erase(rowStart, rowStart + lineWidth);
            break;
        default:
            break;  // other sequences do not draw
    }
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
            blink = true;
        } else if (value == 7) {
            reverse = true;
        } else if (value == 22) {
            bold = false;
        } else if (value == 25) {
            blink = false;
        } else if (value == 27) {
            reverse = false;
        } else if (value >= 30 && value <= 37) {
            fg = pcOrder[value - 30];
        } else if (value == 39) {
            fg = 7;
        } else if (value >= 40 && value <= 47) {
            bg = pcOrder[value - 40];
        } else if (value == 49) {
            bg = 0;
        } else if (value >= 90 && value <= 97) {
            fg = pcOrder[value - 90] + 8;
        } else if (value >= 100 && value <= 107) {
            bg = pcOrder[value - 100] + 8;
        } else if (value == 38 || value == 48) {
            // Extended colours: 5;n picks one of the 256, 2;r;g;b gives it directly. The
            // first sixteen are the PC's; the rest have no place in an attribute.
            const int kind = i < count ? parameters[i + 1] : -1;
            const int index = kind == 5 && i + 1 < count ? parameters[i + 2] : -1;
            if (index >= 0 && index < 16) {
                int& target = value == 38 ? fg : bg;
                target = pcOrder[index & 7] + (index & 8);
            }
            i += kind == 5 ? 2 : kind == 2 ? 4 : 0;
        }
    }
}

void AnsiDecoder::erase(long from, long to) {
    const Cell blank = makeCell(' ', attribute());
    from = std::max(0L, from);
    to = std::min(to, static_cast<long>(rowsDrawn) * lineWidth);
    for (long start = from; start < to; start = (start / lineWidth + 1) * lineWidth) {
        const int eraseRow = static_cast<int>(start / lineWidth);
        const long rowEnd = std::min(to, static_cast<long>(eraseRow + 1) * lineWidth);
        const long last =
            std::min<long>(rowEnd - static_cast<long>(eraseRow) * lineWidth, screenCols);
        for (long c = start % lineWidth; c < last; ++c) {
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
    int value = (front & 7) | (brightFront ? 8 : 0) | (back & 7) << 4;
    if (blink || brightBack) value |= 0x80;
    return static_cast<std::uint8_t>(value);
}

AnsiDecoder decodeAnsi(std::span<const std::uint8_t> data, int width) {
    AnsiDecoder decoder(width);
    for (std::uint8_t byte : data) {
        if (!decoder.feed(byte)) break;
    }
    return decoder;
}
