#include "scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "app/run_program.h"
#include "console/console.h"
#include "model/work_screen.h"

namespace {

// Every test program runs in a scratch directory that is also its home directory: the
// recovery copies a script that runs out leaves (as a kill would) and the work the next
// start offers stay inside it, never in the build tree or the user's home.
class ScratchPlace : public ::testing::Environment {
  public:
    void SetUp() override {
        char pattern[] = "/tmp/kv-scratch-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return;
        place = pattern;
        std::error_code ignored;
        before = std::filesystem::current_path(ignored);
        std::filesystem::current_path(place, ignored);
        ::setenv("HOME", pattern, 1);
    }
    void TearDown() override {
        if (place.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(before, ignored);
        std::filesystem::remove_all(place, ignored);
    }

  private:
    std::filesystem::path place;
    std::filesystem::path before;
};

[[maybe_unused]] ::testing::Environment* const scratchPlace =
    ::testing::AddGlobalTestEnvironment(new ScratchPlace);

}  // namespace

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
    for (int i = 0; i < length; ++i) out += static_cast<char>(ch(row, col + i));
    return out;
}

std::string Scenario::rowText(int row) {
    return text(row, 0, screenCols);
}

Cell Scenario::cell(int row, int col) {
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
