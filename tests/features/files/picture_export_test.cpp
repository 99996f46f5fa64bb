// The PNG picture and the HTML page of a screen, looked at pixel by pixel: the picture
// as drawn, as an ANSI viewer draws our .ans, and the page as a browser shows it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "features/files/ansi_writer.h"
#include "features/files/html_export.h"
#include "features/files/png_export.h"
#include "features/files/screen_export.h"
#include "png_pixels.h"
#include "temp_dir.h"
#include "tool_check.h"

namespace {

using Screen = ScreenBytes;

// The VGA text colours, PC order, written out here rather than taken from the program.
const Pixel vga[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

void put(Screen& screen, int row, int col, std::uint8_t character, std::uint8_t attribute) {
    screen[std::size_t(row * 80 + col) * 2] = character;
    screen[std::size_t(row * 80 + col) * 2 + 1] = attribute;
}

// A sample point and the colour it must show.
struct Sample {
    int row, col;
    Pixel color;
};

// Row 0: full blocks in the 16 foregrounds; row 1: blanks on the 8 backgrounds; row 2:
// blinking cells in their visible phase; the rest blank on blue, a block in the last cell.
Screen colourScreen(std::vector<Sample>& samples) {
    Screen screen{};
    for (int i = 0; i < 2000; ++i) put(screen, i / 80, i % 80, ' ', 0x17);
    for (int color = 0; color < 16; ++color) {
        put(screen, 0, color * 2, 0xDB, std::uint8_t(0x70 | color));
        samples.push_back({0, color * 2, vga[color]});
    }
    for (int color = 0; color < 8; ++color) {
        put(screen, 1, color * 2, ' ', std::uint8_t(color << 4 | 0x0F));
        samples.push_back({1, color * 2, vga[color]});
    }
    put(screen, 2, 0, 0xDB, 0x8C);  // blinking bright red block
    put(screen, 2, 2, ' ', 0x80);   // blinking, on black: still black
    put(screen, 2, 4, ' ', 0xE0);   // blinking, on brown
    put(screen, 24, 79, 0xDB, 0x1E);
    samples.insert(
        samples.end(),
        {{2, 0, vga[12]}, {2, 2, vga[0]}, {2, 4, vga[6]}, {24, 79, vga[14]}, {12, 40, vga[1]}});
    return screen;
}

std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Runs a command line; true when it exited with 0.
bool run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool haveCommand(const std::string& name) {
    return run("command -v " + name);
}

// The pixels in which two pictures differ (all of them when their sizes differ).
int differingPixels(const std::string& viewerPng, const std::string& ourPng) {
    Picture viewer, ours;
    if (!decodePng(viewerPng, viewer) || !decodePng(ourPng, ours)) return -1;
    if (viewer.width != ours.width || viewer.height != ours.height) {
        ADD_FAILURE() << "the viewer drew " << viewer.width << "x" << viewer.height;
        return int(ours.width * ours.height);
    }
    int differing = 0;
    for (unsigned y = 0; y < ours.height; ++y) {
        for (unsigned x = 0; x < ours.width; ++x) {
            if (!(viewer.at(x, y) == ours.at(x, y)) && differing++ == 0) {
                ADD_FAILURE() << "first difference in row " << y / 16 << ", column " << x / 9;
            }
        }
    }
    return differing;
}

}  // namespace

TEST(PictureExport, ThePngIs720By400InTheVgaColoursOfItsCells) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    std::vector<Sample> samples;
    std::string png, error;
    ASSERT_TRUE(pngFromScreen(colourScreen(samples), png, error)) << error;
    Picture picture;
    ASSERT_TRUE(decodePng(png, picture));
    EXPECT_EQ(picture.width, 720u);
    EXPECT_EQ(picture.height, 400u);
    for (const Sample& s : samples) {
        // The middle of the cell and its ninth column, which line graphics fill too.
        for (int dx : {4, 8}) {
            const Pixel seen = picture.at(unsigned(s.col * 9 + dx), unsigned(s.row * 16 + 8));
            EXPECT_EQ(seen, s.color) << "row " << s.row << " col " << s.col << " x+" << dx;
        }
    }
}

TEST(PictureExport, AnAnsiViewerDrawsOurAnsAndBinAsOurPng) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    KELVASTRUM_NEED(haveCommand("ansilove"), "ansilove (Debian: ansilove) is missing");
    TempDir dir;
    // Every code an ANSI file holds as a glyph, in every attribute.
    Screen screen{};
    for (int i = 0; i < 2000; ++i) {
        std::uint8_t character = std::uint8_t(i);
        if (ansiCannotHold(character)) character = std::uint8_t(0xB0 + i % 3);
        put(screen, i / 80, i % 80, character, std::uint8_t(i * 7 % 256));
    }
    const AnsiText art = ansiFromScreen(screen, "test", "20240101");
    ASSERT_EQ(art.blankedCells, 0);
    dir.write("screen.ans", Bytes(art.bytes.begin(), art.bytes.end()));
    // The record alone tells the viewer the width and the 9-pixel cells.
    ASSERT_TRUE(run("cd " + dir.path() + " && ansilove -S -o viewer.png screen.ans"));
    std::string ours, error;
    ASSERT_TRUE(pngFromScreen(screen, ours, error)) << error;
    EXPECT_EQ(differingPixels(text(dir.read("viewer.png")), ours), 0);

    // The BinaryText file too, for its width (the viewer takes no cell width from it,
    // and it shows bit 7 as a bright background: a screen without blinking cells).
    for (std::size_t i = 1; i < screen.size(); i += 2) screen[i] &= 0x7F;
    ExportedScreen binaryText;
    ASSERT_TRUE(encodeScreen(ExportFormat::binaryText, screen, 0, "screen.bin", binaryText));
    dir.write("screen.bin", Bytes(binaryText.bytes.begin(), binaryText.bytes.end()));
    ASSERT_TRUE(run("cd " + dir.path() + " && ansilove -S -b 9 -o bin.png screen.bin"));
    ASSERT_TRUE(pngFromScreen(screen, ours, error)) << error;
    EXPECT_EQ(differingPixels(text(dir.read("bin.png")), ours), 0);
}

TEST(PictureExport, ThePageHoldsTheGlyphsInUtf8AndEscapesMarkup) {
    Screen screen{};
    for (int i = 0; i < 2000; ++i) put(screen, i / 80, i % 80, ' ', 0x07);
    const char* line = "<a&b>";
    for (int i = 0; line[i] != '\0'; ++i) put(screen, 0, i, std::uint8_t(line[i]), 0x1E);
    put(screen, 1, 0, 0x01, 0x9C);  // a blinking face
    put(screen, 1, 1, 0xC9, 0x07);
    const std::string page = htmlFromScreen(screen, "A&B");
    EXPECT_NE(page.find("<title>A&amp;B</title>"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"f14 b1\"><i>&lt;</i><i>a</i><i>&amp;</i><i>b</i><i>&gt;"),
              std::string::npos);
    EXPECT_NE(page.find("<span class=\"f12 b1 k\"><i>\u263A</i></span>"), std::string::npos);
    EXPECT_NE(page.find("<i>\u2554</i>"), std::string::npos);
    EXPECT_NE(page.find("@keyframes"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);  // nothing fetched from elsewhere
}

TEST(PictureExport, ABrowserShowsThePageInTheScreensColours) {
    KELVASTRUM_NEED(pngSupported(), "the tests were built without libpng (libpng-dev)");
    std::string browser;
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        if (haveCommand(name)) {
            browser = name;
            break;
        }
    }
    KELVASTRUM_NEED(!browser.empty(), "headless Chromium (Debian: chromium) is missing");
    TempDir dir;
    std::vector<Sample> samples;
    const std::string page = htmlFromScreen(colourScreen(samples), "colours");
    dir.write("page.html", Bytes(page.begin(), page.end()));
    ASSERT_TRUE(run(browser + " --headless --no-sandbox --disable-gpu --hide-scrollbars" +
                    " --user-data-dir=" + dir.file("profile") + " --window-size=720,400" +
                    " --screenshot=" + dir.file("shot.png") + " file://" + dir.file("page.html")));
    Picture shot;
    ASSERT_TRUE(decodePng(text(dir.read("shot.png")), shot));
    ASSERT_GE(shot.width, 720u);
    ASSERT_GE(shot.height, 400u);
    for (const Sample& s : samples) {
        if (s.row == 2 && s.col == 0) continue;  // a blinking block may be caught unlit
        const Pixel seen = shot.at(unsigned(s.col * 9 + 4), unsigned(s.row * 16 + 8));
        EXPECT_EQ(seen, s.color) << "row " << s.row << " col " << s.col;
    }
}
