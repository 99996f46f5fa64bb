// iCE colours in the editor: art that asks for them shows bit 7 as a bright background,
// the settings panel turns them on and off and charts the other 128 attributes, the
// writers keep the flag and a screen image, which cannot, says so.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "scenario.h"
#include "temp_dir.h"

namespace {

// One row of XBin, 80 cells of 'x' in white on bright red (0xCF), flags as given.
Bytes oneRowXbin(char flags) {
    std::string file = std::string("XBIN\x1a\x50\x00\x01\x00\x10", 10) + flags;
    for (int col = 0; col < 80; ++col) file += "x\xcf";
    return Bytes(file.begin(), file.end());
}

TEST(IceColors, ArtWithTheFlagIsShownWithBrightBackgrounds) {
    TempDir dir;
    dir.enter();
    dir.write("ice.xb", oneRowXbin('\x08'));
    dir.write("blink.xb", oneRowXbin('\0'));
    for (const auto& [name, ice] : {std::pair{"ice.xb", true}, std::pair{"blink.xb", false}}) {
        Scenario s;
        s.skipTitle().run({name});
        EXPECT_EQ(Scenario::cell(0, 0), 0xCF78) << name;
        EXPECT_EQ(consoleScreen().iceColors, ice) << name;
    }
}

TEST(IceColors, TheSettingsPanelTogglesThemAndChartsTheBrightBackgrounds) {
    Scenario on;
    on.skipTitle().keys({keys::f3, 'i'}).run();
    EXPECT_TRUE(consoleScreen().iceColors);
    EXPECT_EQ(Scenario::text(1, 0, 6), "[ 80 ]");
    EXPECT_EQ(Scenario::attr(1, 0), 0x80);
    EXPECT_EQ(Scenario::text(16, 70, 6), "[ ff ]");
    EXPECT_EQ(Scenario::text(22, 4, 20), "(I)   ICE COLORS ON:");

    Scenario off;
    off.skipTitle().keys({keys::f3, 'I', 'I'}).run();
    EXPECT_FALSE(consoleScreen().iceColors);
    EXPECT_EQ(Scenario::text(1, 0, 6), "[ 00 ]");
    EXPECT_EQ(Scenario::rowText(22), std::string(80, ' '));  // as the panel always had it
}

TEST(IceColors, ArtFilesKeepTheFlagAndTheScreenImageSaysItCannot) {
    TempDir dir;
    dir.enter();
    dir.write("ice.xb", oneRowXbin('\x08'));
    Scenario art;
    art.skipTitle().keys({keys::f10, 'S'}).type("kept.ans").keys({keys::enter}).run({"ice.xb"});
    const Bytes ans = dir.read("kept.ans");
    ASSERT_GT(ans.size(), 128u);
    EXPECT_EQ(ans[ans.size() - 128 + 105] & 0x01, 0x01);  // SAUCE's iCE flag

    Scenario image;
    image.skipTitle().keys({keys::f10, 'S'}).type("lost.scr").keys({keys::enter}).run({"ice.xb"});
    const std::string said = "ICE COLORS NOT KEPT IN  \"lost.scr\"";
    EXPECT_EQ(Scenario::text(24, 0, int(said.size())), said);
    EXPECT_EQ(dir.read("lost.scr").size(), 4000u);
}

}  // namespace
