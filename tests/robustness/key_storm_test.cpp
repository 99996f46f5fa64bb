// Storms of random keys through the script host: the program never fails, the status
// line is intact whenever the editor waits for a key, the cursor stays on the screen,
// and quitting still works at the end.
#include "key_storm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/editor_state.h"
#include "editor/recovery.h"
#include "editor/run_program.h"
#include "robust_fixture.h"

namespace {

std::string screenRow(const TextScreen& screen, int row) {
    std::string text;
    for (int col = 0; col < screenCols; ++col) {
        text += static_cast<char>(
            screen.memory[static_cast<std::size_t>((row * screenCols + col) * 2)]);
    }
    return text;
}

std::uint8_t screenChar(const TextScreen& screen, int row, int col) {
    return screen.memory[static_cast<std::size_t>((row * screenCols + col) * 2)];
}

bool isClearQuestion(const std::string& row) {
    return row.rfind(" Hit the DEL key  TO CONFIRM  \"CLEAR SCREEN\"", 0) == 0;
}

// The status line as the editor leaves it before each key: fixed text, the mode, the
// cursor's row and column and the code under the cursor.
std::string statusLineFault(const TextScreen& screen) {
    const int row = editorState.statusRow;
    const std::string line = screenRow(screen, row);
    if (isClearQuestion(line)) return "";
    char rc[8];
    char chr[4];
    std::snprintf(rc, sizeof rc, "%2d,%2d", screen.row, screen.col);
    std::snprintf(chr, sizeof chr, "%02x", screenChar(screen, screen.row, screen.col));
    const struct {
        int col;
        std::string text;
    } fields[] = {
        {0, "F1-help  file["},
        {29, "]  ["},
        {33, editorState.insertMode ? "INSERT" : "OVRWRT"},
        {39, "] rc["},
        {44, rc},
        {49, "] chr["},
        {55, chr},
        {57, "] spc["},
        {64, "] inc["},
        {71, "] lin["},
        {78, "]"},
    };
    for (const auto& f : fields) {
        if (line.compare(static_cast<std::size_t>(f.col), f.text.size(), f.text) != 0) {
            return "status line \"" + line + "\" lacks \"" + f.text + "\"";
        }
    }
    if (screen.row < editorState.topRow || screen.row > editorState.bottomRow) {
        return "cursor on row " + std::to_string(screen.row) + ", outside the editable rows";
    }
    return "";
}

// Checks every screen the program shows; remembers the first fault.
class StormHost : public ScriptHost {
  public:
    void present(const TextScreen& screen) override {
        ScriptHost::present(screen);
        ++seen[static_cast<int>(workWhereabouts.view)];
        if (!fault.empty()) return;
        if (screen.row < 0 || screen.row >= screenRows || screen.col < 0 ||
            screen.col >= screenCols) {
            fault = "cursor off the screen";
        } else if (workWhereabouts.view == WorkView::display && editorState.statusRow >= 0) {
            fault = statusLineFault(screen);
        }
    }
    std::string fault;
    int seen[4] = {};  // screens shown per WorkView
};

class KeyStorm : public ScratchTest {};

TEST_F(KeyStorm, RandomKeysInEveryModeLeaveTheProgramWorking) {
    constexpr int storms = 40;
    constexpr int keysPerStorm = 1500;
    int seen[4] = {};
    for (unsigned seed = 1; seed <= storms; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StormHost host;
        host.idleStepMs = 1;
        for (const StormStep& step : keyStorm(seed, keysPerStorm)) {
            if (step.key != 0) {
                host.key(step.key);
            } else {
                host.pause(step.pauseMs);
            }
        }
        for (KeyCode k : settleAndQuit()) host.key(k);
        const int code = runProgram({}, host);
        EXPECT_EQ(code, 0) << "the program did not quit";
        EXPECT_EQ(host.fault, "");
        for (int v = 0; v < 4; ++v) seen[v] += host.seen[v];
        if (::testing::Test::HasFailure()) break;
    }
    // The storms reached editing, the overlays and floating blocks.
    EXPECT_GT(seen[static_cast<int>(WorkView::display)], 0);
    EXPECT_GT(seen[static_cast<int>(WorkView::copy)], 0);
    EXPECT_GT(seen[static_cast<int>(WorkView::floating)], 0);
}

}  // namespace
