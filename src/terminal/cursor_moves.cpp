/*
 * Picks the shortest byte sequence for a cursor move by counting before writing. appendMove prices
 * an absolute address, then, when the start is known, the best step along the row plus the best
 * one up or down, and writes the cheaper. The cost and append functions describe the same bytes
 * twice, so a change to one needs the same change in the other, or moveCost reports a length that
 * is not sent.
 */
#include "terminal/cursor_moves.h"

namespace {

// Far above a real cost, yet small enough that two of them add up to 2097152 without overflowing
// an int, as happens in appendMove when the start is unknown.
constexpr int impossible = 1 << 20;

int digits(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Bytes of a parameter that defaults to 1: none when it is 1.
int parameterCost(int value) {
    return value == 1 ? 0 : digits(value);
}

// Writes as many bytes as parameterCost counts, for values from 0 to 999. 105 gives 1, 0, 5: the
// tens test looks at the whole value, so the inner zero is kept.
void appendParameter(std::string& out, int value) {
    if (value == 1) return;
    if (value >= 100) out += static_cast<char>('0' + value / 100);
    if (value >= 10) out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// ESC [ n final, n left out when 1.
void appendControl(std::string& out, int value, char final) {
    out += "\033[";
    appendParameter(out, value);
    out += final;
}

enum class Along { stay, carriageReturn, returnForward, column, forward, backspaces, backward };
enum class UpDown { stay, lineFeeds, down, up, row };

struct Choice {
    int cost = impossible;
    int kind = 0;
};

// Only a lower cost replaces the best, so on a tie the candidate considered first stays.
void consider(Choice& best, int cost, int kind) {
    if (cost < best.cost) best = {cost, kind};
}

Choice alongTheRow(const TerminalCaps& caps, CursorSpot from, int col) {
    Choice best;
    const bool certain = !from.pending;
    if (certain && from.col == col) consider(best, 0, static_cast<int>(Along::stay));
    if (caps.carriageReturn && col == 0) consider(best, 1, static_cast<int>(Along::carriageReturn));
    // CR and ESC [ C make 4 bytes. For column 9 the digit makes it 5, level with ESC [ 10 G, and
    // it wins by coming first.
    if (caps.carriageReturn && caps.cursorForward && col > 0) {
        consider(best, 4 + parameterCost(col), static_cast<int>(Along::returnForward));
    }
    if (caps.columnAddress)
        consider(best, 3 + parameterCost(col + 1), static_cast<int>(Along::column));
    if (certain && col > from.col && caps.cursorForward) {
        consider(best, 3 + parameterCost(col - from.col), static_cast<int>(Along::forward));
    }
    if (certain && col < from.col) {
        // Three columns back cost 3 as backspaces and 4 as ESC [ 3 D; from five on the control
        // sequence is shorter.
        if (caps.backspace) consider(best, from.col - col, static_cast<int>(Along::backspaces));
        if (caps.cursorBackward) {
            consider(best, 3 + parameterCost(from.col - col), static_cast<int>(Along::backward));
        }
    }
    return best;
}

// These moves must keep the column, since appendMove adds their cost to a column move chosen
// separately.
Choice upOrDown(const TerminalCaps& caps, int fromRow, int row) {
    Choice best;
    if (fromRow == row) {
        consider(best, 0, static_cast<int>(UpDown::stay));
        return best;
    }
    if (row > fromRow) {
        if (caps.lineFeed) consider(best, row - fromRow, static_cast<int>(UpDown::lineFeeds));
        if (caps.cursorDown)
            consider(best, 3 + parameterCost(row - fromRow), static_cast<int>(UpDown::down));
    } else if (caps.cursorUp) {
        consider(best, 3 + parameterCost(fromRow - row), static_cast<int>(UpDown::up));
    }
    if (caps.rowAddress) consider(best, 3 + parameterCost(row + 1), static_cast<int>(UpDown::row));
    return best;
}

// With CUP, ESC [ and H are the 3 bytes. Row 0, column 4 is ESC [ ; 5 H, 5 bytes; row 9, column 4
// is ESC [ 10 ; 5 H, 7 bytes.
int addressCost(const TerminalCaps& caps, int row, int col) {
    if (caps.cursorAddress)
        return 3 + parameterCost(row + 1) + (col == 0 ? 0 : 1 + digits(col + 1));
    return static_cast<int>(runTerminfo(caps.cursorAddressString, row, col).size());
}

void appendAddress(std::string& out, const TerminalCaps& caps, int row, int col) {
    if (!caps.cursorAddress) {
        out += runTerminfo(caps.cursorAddressString, row, col);
        return;
    }
    out += "\033[";
    appendParameter(out, row + 1);
    if (col != 0) {
        out += ';';
        appendParameter(out, col + 1);  // never 1 here
    }
    out += 'H';
}

void appendAlong(std::string& out, Along kind, int fromCol, int col) {
    switch (kind) {
        case Along::stay:
            break;
        case Along::carriageReturn:
            out += '\r';
            break;
        case Along::returnForward:
            out += '\r';
            appendControl(out, col, 'C');
            break;
        case Along::column:
            appendControl(out, col + 1, 'G');
            break;
        case Along::forward:
            appendControl(out, col - fromCol, 'C');
            break;
        case Along::backspaces:
            out.append(static_cast<std::size_t>(fromCol - col), '\b');
            break;
        case Along::backward:
            appendControl(out, fromCol - col, 'D');
            break;
    }
}

void appendUpDown(std::string& out, UpDown kind, int fromRow, int row) {
    switch (kind) {
        case UpDown::stay:
            break;
        case UpDown::lineFeeds:
            out.append(static_cast<std::size_t>(row - fromRow), '\n');
            break;
        case UpDown::down:
            appendControl(out, row - fromRow, 'B');
            break;
        case UpDown::up:
            appendControl(out, fromRow - row, 'A');
            break;
        case UpDown::row:
            appendControl(out, row + 1, 'd');
            break;
    }
}

}  // namespace

int appendMove(std::string* out, const TerminalCaps& caps, CursorSpot from, int row, int col) {
    if (from.known() && !from.pending && from.row == row && from.col == col) return 0;
    const int address = addressCost(caps, row, col);
    Choice along, upDown;
    if (from.known()) {
        along = alongTheRow(caps, from, col);
        upDown = upOrDown(caps, from.row, row);
    }
    const int relative = along.cost + upDown.cost;
    // A tie goes to the address. From row 5, column 10 to row 6, column 0, CR and LF take 2 bytes
    // against 4 for ESC [ 7 H.
    if (relative < address) {
        if (out != nullptr) {
            // The column comes first: from a pending wrap it is a CR or an absolute column, which
            // settles the cursor before it moves up or down.
            appendAlong(*out, static_cast<Along>(along.kind), from.col, col);
            appendUpDown(*out, static_cast<UpDown>(upDown.kind), from.row, row);
        }
        return relative;
    }
    if (out != nullptr) appendAddress(*out, caps, row, col);
    return address;
}
