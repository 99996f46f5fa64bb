/*
 * Finds the shortest byte sequence that takes the cursor to a cell. appendMove prices an absolute
 * address against a pair of steps, one along the row and one up or down, each picked by a Choice
 * from what the caps allow. Costs are computed from the Steps without writing them, so counting
 * and writing must agree byte for byte.
 */
#include "terminal/cursor_moves.h"

namespace {

// Larger than any real cost, yet two of them still add up within an int, as appendMove does when
// neither step exists.
constexpr int impossible = 1 << 20;

// Three digits at most, as in appendParameter, so values must stay below 1000.
int digits(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Bytes of a parameter that defaults to 1: none when it is 1.
int parameterCost(int value) {
    return value == 1 ? 0 : digits(value);
}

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

// One piece of a move: a carriage return or not, a byte repeated (BS, LF), then a
// control ESC [ n final or none. A piece knows its length without being written.
struct Step {
    bool carriageReturn = false;
    char repeated = 0;
    int repeats = 0;
    char final = 0;  // 0: no control
    int parameter = 1;

    int cost() const {
        // The 3 stands for ESC, [ and the final byte: CR followed by ESC [ 5 C costs 1 + 3 + 1 =
        // 5.
        return (carriageReturn ? 1 : 0) + repeats + (final != 0 ? 3 + parameterCost(parameter) : 0);
    }
    void append(std::string& out) const {
        if (carriageReturn) out += '\r';
        out.append(static_cast<std::size_t>(repeats), repeated);
        if (final != 0) appendControl(out, parameter, final);
    }
};

Step control(char final, int value) {
    Step step;
    step.final = final;
    step.parameter = value;
    return step;
}

Step repeat(char byte, int times) {
    Step step;
    step.repeated = byte;
    step.repeats = times;
    return step;
}

// CR, then the step that follows it.
Step carriageReturn(Step then = {}) {
    then.carriageReturn = true;
    return then;
}

// The cheapest step offered; on a tie the first.
struct Choice {
    int cost = impossible;
    Step step;

    void consider(const Step& offered) {
        const int offeredCost = offered.cost();
        if (offeredCost < cost) cost = offeredCost, step = offered;
    }
};

Choice alongTheRow(const TerminalCaps& caps, CursorSpot from, int col) {
    Choice best;
    // With a wrap pending the real column is in doubt, so steps counted from it are not offered,
    // nor is staying put.
    const bool certain = !from.pending;
    if (certain && from.col == col) best.consider(Step{});
    if (caps.carriageReturn && col == 0) best.consider(carriageReturn());
    if (caps.carriageReturn && caps.cursorForward && col > 0)
        best.consider(carriageReturn(control('C', col)));
    if (caps.columnAddress) best.consider(control('G', col + 1));
    if (certain && col > from.col && caps.cursorForward)
        best.consider(control('C', col - from.col));
    if (certain && col < from.col) {
        if (caps.backspace) best.consider(repeat('\b', from.col - col));
        if (caps.cursorBackward) best.consider(control('D', from.col - col));
    }
    return best;
}

// Ignores a pending wrap: the step along the row is written first and has already settled it.
Choice upOrDown(const TerminalCaps& caps, int fromRow, int row) {
    Choice best;
    if (fromRow == row) {
        best.consider(Step{});
        return best;
    }
    if (row > fromRow) {
        if (caps.lineFeed) best.consider(repeat('\n', row - fromRow));
        if (caps.cursorDown) best.consider(control('B', row - fromRow));
    } else if (caps.cursorUp) {
        best.consider(control('A', fromRow - row));
    }
    if (caps.rowAddress) best.consider(control('d', row + 1));
    return best;
}

int addressCost(const TerminalCaps& caps, int row, int col) {
    // Row 4, column 9 is ESC [ 5 ; 10 H, 3 + 1 + 1 + 2 = 7 bytes; row 0, column 0 is just ESC [ H,
    // 3 bytes.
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

}  // namespace

int appendMove(std::string* out, const TerminalCaps& caps, CursorSpot from, int row, int col) {
    if (from.known() && !from.pending && from.row == row && from.col == col) return 0;
    const int address = addressCost(caps, row, col);
    Choice along, upDown;
    // From an unknown position both choices stay impossible, so the address wins.
    if (from.known()) {
        along = alongTheRow(caps, from, col);
        upDown = upOrDown(caps, from.row, row);
    }
    const int relative = along.cost + upDown.cost;
    // From row 5, column 10 to row 6, column 0, CR and LF take 2 bytes against 4 for ESC [ 7 H; a
    // tie goes to the address.
    if (relative < address) {
        if (out != nullptr) {
            along.step.append(*out);
            upDown.step.append(*out);
        }
        return relative;
    }
    if (out != nullptr) appendAddress(*out, caps, row, col);
    return address;
}
