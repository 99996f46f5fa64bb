// A script host that checks every screen the program shows: the cursor on the screen,
// and whenever the editor waits for a key, the status line intact with the cursor's
// position and character.
#pragma once

#include <cstdio>
#include <string>

#include "app/recovery.h"
#include "console/script_host.h"
#include "model/editor_state.h"

inline std::string screenRow(const TextScreen& screen, int row) {
    std::string text;
    for (int col = 0; col < screenCols; ++col) {
        text += static_cast<char>(
            screen.memory[static_cast<std::size_t>((row * screenCols + col) * 2)]);
    }
    return text;
}

inline std::uint8_t screenChar(const TextScreen& screen, int row, int col) {
    return screen.memory[static_cast<std::size_t>((row * screenCols + col) * 2)];
}

inline bool isClearQuestion(const std::string& row) {
    return row.rfind(" Hit the DEL key  TO CONFIRM  \"CLEAR SCREEN\"", 0) == 0;
}

// The status line as the editor leaves it before each key: fixed text, the mode, the
// cursor's row and column and the code under the cursor.
inline std::string statusLineFault(const TextScreen& screen) {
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
