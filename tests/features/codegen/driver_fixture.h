// Runs the source generation driver on its own over the script host, as the menu would
// call it, with the work screen copy and the settings a test gives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/program_reset.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/script_host.h"
#include "features/menu/source_command.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "scan_test_screen.h"
#include "temp_dir.h"

class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        attachConsole(host);
        editorState.charColor = 0x07;
        editorState.statusRow = 24;
        editorState.topRow = 0;
        editorState.bottomRow = 23;
        setBlankCell(0x0720);
        useScreen(TestScreen{}, 0);
    }

    void useScreen(const TestScreen& screen, std::uint16_t inputFieldColor) {
        workScreenCopy = screen.bytes;
        editorState.inputFieldColor = inputFieldColor;
    }

    // Calls generateSource with fileName set; returns false when the script ran out
    // while it waited (the screen is then as it was at that moment).
    bool generate(int choice, const std::string& name) {
        std::strncpy(editorState.fileName, name.c_str(), fileNameMax);
        try {
            generateSource(*sourceTargetForKey(choice));
            return true;
        } catch (const HostStop&) {
            return false;
        }
    }

    std::string shown(int row, int col, int length) const {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += static_cast<char>(displayMemoryBytes()[((row * screenCols) + col + i) * 2]);
        }
        return text;
    }
    std::uint8_t attrAt(int row, int col) const {
        return displayMemoryBytes()[((row * screenCols) + col) * 2 + 1];
    }
    std::string fileText(const std::string& name) const {
        const Bytes bytes = dir.read(name);
        return std::string(bytes.begin(), bytes.end());
    }

    ScriptHost host;
    TempDir dir;
};
