// Runs the whole program over the script host and reads what it left on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.h"
#include "console/key_codes.h"
#include "console/script_host.h"

struct Scenario {
    ScriptHost host;
    int exitCode = 0;

    // Queues a pause that outlasts the title screen's two seconds.
    Scenario& skipTitle();
    Scenario& keys(std::initializer_list<KeyCode> list);
    Scenario& type(const std::string& text);
    // The text as one paste (each byte a key of the same paste).
    Scenario& paste(const std::string& text);
    Scenario& pause(int milliseconds);
    // The mouse, as a terminal reports it: the left button pressed, moved with the
    // button held and released on a cell; click is a press and a release.
    Scenario& press(int row, int col);
    Scenario& dragTo(int row, int col);
    Scenario& release(int row, int col);
    Scenario& click(int row, int col);
    Scenario& mouse(const MouseEvent& event);
    // Runs the program with these command-line words; returns its exit code.
    int run(const std::vector<std::string>& args = {});

    // What the screen shows: raw code page 437 bytes.
    static std::string text(int row, int col, int length);
    static std::string rowText(int row);  // all 80 characters
    static std::uint8_t ch(int row, int col);
    static std::uint8_t attr(int row, int col);
    static Cell cell(int row, int col);
    static int cursorRow();
    static int cursorCol();
    // The work screen copy.
    static Cell copyCell(int row, int col);
    static std::string copyText(int row, int col, int length);
};
