// The mouse in the real binary: tmux asked for drag reports in the SGR form while the
// program runs, a click and a drag sent as the terminal sends them (send-keys -H puts
// the bytes in as they stand; -M needs a client with a mouse), and the screen read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace {

using tmuxpane::Pane;

// The SGR report of the left button at a cell (rows and columns from 0): a press, a move
// with the button held, a release.
std::string report(const char* kind, int row, int col) {
    const int code = std::string(kind) == "drag" ? 32 : 0;
    const char final = std::string(kind) == "release" ? 'm' : 'M';
    return "\033[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" +
           std::to_string(row + 1) + final;
}

// The bytes as send-keys -H takes them.
std::string hexWords(const std::string& bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        char word[4];
        std::snprintf(word, sizeof word, "%02x ", byte);
        out += word;
    }
    return out;
}

void sendMouse(Pane& pane, const std::string& reports) {
    pane.tmux("send-keys -t robust:1 -H " + hexWords(reports));
}

// Each cell's background in a row as tmux shows it (capture-pane -e), taken from the
// colour changes before the cell: the SGR parameters that set the background (40-47,
// 100-107, 48;5;n, 48;2;r;g;b, 49 and 0) and reverse video (7, 27) are followed.
std::vector<std::string> backgrounds(const std::string& line) {
    std::vector<std::string> cells;
    std::string fg = "default", bg = "default";
    bool reverse = false;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == '\033' && at + 1 < line.size() && line[at + 1] == '[') {
            const std::size_t end = line.find('m', at);
            std::vector<int> params;
            std::string number;
            for (char c : line.substr(at + 2, end - at - 2) + ";") {
                if (c == ';' || c == ':') {
                    params.push_back(number.empty() ? 0 : std::stoi(number));
                    number.clear();
                } else {
                    number += c;
                }
            }
            for (std::size_t i = 0; i < params.size(); ++i) {
                const int p = params[i];
                auto colour = [&](std::string& target) {
                    const bool palette = i + 2 < params.size() && params[i + 1] == 5;
                    target = palette ? "p" + std::to_string(params[i + 2]) : "rgb";
                    for (std::size_t k = i + 2; k < params.size() && k <= i + 4 && !palette; ++k) {
                        target += "," + std::to_string(params[k]);
                    }
                    i += palette ? 2 : 4;
                };
                if (p == 0) {
                    fg = bg = "default";
                    reverse = false;
                }
                if (p == 7) reverse = true;
                if (p == 27) reverse = false;
                if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = "c" + std::to_string(p - 30);
                if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107))
                    bg = "c" + std::to_string(p - 40);
                if (p == 39) fg = "default";
                if (p == 49) bg = "default";
                if (p == 38) colour(fg);
                if (p == 48) colour(bg);
            }
            at = end + 1;
            continue;
        }
        // One character: a UTF-8 lead byte and its continuation bytes.
        std::size_t length = 1;
        while (at + length < line.size() && (line[at + length] & 0xC0) == 0x80) ++length;
        cells.push_back(reverse ? "fg-" + fg : bg);
        at += length;
    }
    cells.resize(80, "default");
    return cells;
}

class TmuxMouse : public TmuxTest {};

TEST_F(TmuxMouse, AClickMovesTheCursorAndADragMarksTheBlock) {
    Pane pane;
    std::ofstream image(pane.dir / "work.scr", std::ios::binary);
    for (int cell = 0; cell < 2000; ++cell) image << ' ' << '\x07';
    image.close();
    pane.start("work.scr", "tmux-256color");
    ASSERT_TRUE(pane.waitForStatusLine()) << pane.screenText();
    // Presses, releases and moves with a button held, in the SGR form.
    EXPECT_EQ(pane.format("#{mouse_button_flag}#{mouse_sgr_flag}#{mouse_all_flag}"), "110");

    sendMouse(pane, report("press", 5, 30) + report("release", 5, 30));
    ASSERT_TRUE(pane.waitForCursor("30,5")) << pane.screenText();
    pane.literal("HELLO WORLD");
    ASSERT_TRUE(pane.waitForCursor("41,5")) << pane.screenText();
    sendMouse(pane, report("press", 5, 32) + report("drag", 6, 35) + report("drag", 7, 37) +
                        report("release", 7, 37));
    ASSERT_TRUE(pane.waitForCursor("37,7")) << pane.screenText();
    ASSERT_TRUE(pane.waitFor([&] { return pane.row(24).find("MARK") != std::string::npos; }))
        << pane.row(24);
    // Rows 5 to 7, columns 32 to 37, in the marked look (a background no cell around
    // them has).
    const std::vector<std::string> rows = pane.rows(true);
    const std::string marking = backgrounds(rows[5])[32];
    for (int row = 4; row <= 8; ++row) {
        const std::vector<std::string> bg = backgrounds(rows[static_cast<std::size_t>(row)]);
        for (int col = 28; col <= 41; ++col) {
            const bool marked = row >= 5 && row <= 7 && col >= 32 && col <= 37;
            EXPECT_EQ(bg[col] == marking, marked) << row << "," << col << ": " << bg[col];
        }
    }
    // The block keys act on it: F9 and Del clear it.
    pane.keys("F9");
    ASSERT_TRUE(pane.waitForText("CLEAR MARKED AREA")) << pane.screenText();
    pane.keys("DC");
    ASSERT_TRUE(pane.waitFor([&] { return pane.row(5).find("HE      RLD") == 30; })) << pane.row(5);
    ASSERT_TRUE(pane.waitFor([&] { return pane.row(24).find("OVRWRT") != std::string::npos; }));

    pane.quit();
    pane.expectTerminalGivenBack("EXIT=0");  // mouse reports off again among the rest
}

}  // namespace
