// The one meaning of a path's parts: the last part after the last '/', the extension
// after the last '.' of that part.
#include "console/path_parts.h"

#include <gtest/gtest.h>

namespace {

// Checks how a path string is cut into directory, last part and extension. By default '/' alone
// separates, so a whole backslash path counts as one part, while lastPart also takes a set of
// separators from its caller. A dot inside a directory does not count.
TEST(PathParts, SplitsAtTheLastSlashAndTheLastDotOfTheLastPart) {
    struct Case {
        std::string_view path;
        std::string_view directory;
        std::string_view last;
        std::string_view extension;
        bool hasExtension;
    };
    const Case cases[] = {
        {"MENU", "", "MENU", "", false},
        {"MENU.scr", "", "MENU.scr", "scr", true},
        {"MENU.OLD.scr", "", "MENU.OLD.scr", "scr", true},
        {"NAME.", "", "NAME.", "", true},
        {"../x/MENU", "../x/", "MENU", "", false},
        {"my.dir/MENU", "my.dir/", "MENU", "", false},
        {"/tmp/a.b/c.TXT", "/tmp/a.b/", "c.TXT", "TXT", true},
        {"dir/", "dir/", "", "", false},
        {"A:\\FORMS\\MENU", "", "A:\\FORMS\\MENU", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(lastPart(c.path), c.last) << c.path;
        EXPECT_EQ(extensionOf(c.path), c.extension) << c.path;
        // An extension can be empty in two ways, and extensionDot tells them apart: "NAME." has a
        // dot with nothing after it, "MENU" gives npos.
        EXPECT_EQ(extensionDot(c.path) != std::string_view::npos, c.hasExtension) << c.path;
    }
}

TEST(PathParts, ANameTypedTheDosWaySplitsAtTheSeparatorsAsked) {
    EXPECT_EQ(lastPart("A:\\FORMS\\MENU.C", "\\/:"), "MENU.C");
    // The colon must be in the set for this one, as no slash follows the drive letter.
    EXPECT_EQ(lastPart("A:MENU.C", "\\/:"), "MENU.C");
    EXPECT_EQ(lastPart("..\\MENU.scr", "\\/"), "MENU.scr");
    EXPECT_EQ(lastPart("MENU.scr", "\\/"), "MENU.scr");
}

}  // namespace
