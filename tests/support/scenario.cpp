/*
 * Each input call queues its event on the script host and returns the scenario, so a test chains
 * them in the order the program is to receive them. run then hands that host to runProgram, which
 * works through the script inside the test's own process. The readers are static and look at the
 * console's shared screen and the work screen copy, so they show what the latest run left,
 * whichever Scenario made it.
 */
#include "scenario.h"

#include "app/run_program.h"
#include "console/console.h"
#include "model/work_screen.h"

Scenario& Scenario::skipTitle() {
    return pause(2100);
}

Scenario& Scenario::keys(std::initializer_list<KeyCode> list) {
    host.keys(list);
    return *this;
}

Scenario& Scenario::type(const std::string& text) {
    host.type(text);
    return *this;
}

Scenario& Scenario::paste(const std::string& text) {
    host.paste(text);
    return *this;
}

Scenario& Scenario::pause(int milliseconds) {
    host.pause(milliseconds);
    return *this;
}

Scenario& Scenario::mouse(const MouseEvent& event) {
    host.mouse(event);
    return *this;
}

Scenario& Scenario::press(int row, int col) {
    return mouse({MouseEvent::Action::press, MouseEvent::leftButton, row, col, 0});
}

Scenario& Scenario::dragTo(int row, int col) {
    return mouse({MouseEvent::Action::drag, MouseEvent::leftButton, row, col, 0});
}

Scenario& Scenario::release(int row, int col) {
    return mouse({MouseEvent::Action::release, MouseEvent::leftButton, row, col, 0});
}

Scenario& Scenario::click(int row, int col) {
    return press(row, col).release(row, col);
}

int Scenario::run(const std::vector<std::string>& args) {
    exitCode = runProgram(args, host);
    return exitCode;
}

std::string Scenario::text(int row, int col, int length) {
    std::string out;
    // Cells are indexed linearly, so a length that runs past column 79 goes on in the next row:
    // four characters from row 0, column 78 end at row 1, column 1.
    for (int i = 0; i < length; ++i) out += static_cast<char>(ch(row, col + i));
    return out;
}

std::string Scenario::rowText(int row) {
    return text(row, 0, screenCols);
}

Cell Scenario::cell(int row, int col) {
    // Two bytes per cell, character before attribute: row 1, column 2 starts at (80 + 2) * 2 =
    // 164. The caller must pass a position on the screen.
    const std::uint8_t* p = consoleScreen().memory.data() + (row * screenCols + col) * 2;
    return makeCell(p[0], p[1]);
}

std::uint8_t Scenario::ch(int row, int col) {
    return cellChar(cell(row, col));
}
std::uint8_t Scenario::attr(int row, int col) {
    return cellAttr(cell(row, col));
}
int Scenario::cursorRow() {
    return consoleScreen().row;
}
int Scenario::cursorCol() {
    return consoleScreen().col;
}
Cell Scenario::copyCell(int row, int col) {
    return copyCellAt(row, col);
}

std::string Scenario::copyText(int row, int col, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += static_cast<char>(cellChar(copyCellAt(row, col + i)));
    return out;
}
