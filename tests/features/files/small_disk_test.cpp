// Saving to a disk that is full or read-only, and its free space in the listing: a tiny file
// system of its own, mounted where only this test process sees it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scenario.h"
#include "temp_dir.h"

class SmallDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "cannot mount a small file system here";
        }
        mounted = true;
    }
    void TearDown() override {
        if (!mounted) return;
        // A test may be working inside the disk, which would keep it busy.
        std::filesystem::current_path("/");
        ::umount(dir.path().c_str());
    }
    // Fills what is left of the disk.
    void fill() {
        Bytes chunk(1024, 0x55);
        std::FILE* file = std::fopen(dir.file("filler").c_str(), "wb");
        while (std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size() &&
               std::fflush(file) == 0) {
        }
        std::fclose(file);
    }
    TempDir dir;
    bool mounted = false;
};

TEST_F(SmallDisk, ASaveThatDoesNotFitLeavesTheOldFile) {
    dir.write("old.scr", filledScreen(0x0131));
    fill();
    Scenario s;
    s.keys({'x', keys::f10, 'S', keys::enter}).run({dir.file("old.scr")});
    std::string shown = "WRITE ERROR  \"" + dir.file("old.scr") + "\"";
    EXPECT_EQ(s.text(24, 0, int(shown.size())), shown);
    EXPECT_EQ(dir.read("old.scr"), filledScreen(0x0131));
    EXPECT_EQ(dir.names().size(), 2u);  // old.scr and filler
}

TEST_F(SmallDisk, AnExportThatDoesNotFitLeavesTheOldFile) {
    dir.write("old.txt", {'o', 'l', 'd'});
    fill();
    Scenario s;
    s.skipTitle().keys({keys::f10, 'T'}).type(dir.file("old.txt")).keys({keys::enter});
    s.run();
    std::string shown = "WRITE ERROR  \"" + dir.file("old.txt") + "\"";
    EXPECT_EQ(s.text(24, 0, int(shown.size())), shown);
    EXPECT_EQ(dir.read("old.txt"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.names().size(), 2u);
}

// Root may write any file, but not on a read-only disk.
TEST_F(SmallDisk, NothingCanBeCreatedOnAReadOnlyDisk) {
    dir.write("old.scr", filledScreen(0x0131));
    ASSERT_EQ(::mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    struct Case {
        KeyCode command;
        const char* name;
    } cases[] = {{'S', "old.scr"}, {'T', "old.scr"}, {'T', "new.txt"}};
    for (const Case& c : cases) {
        Scenario s;
        s.keys({'x', keys::f10, c.command}).type(dir.file(c.name)).keys({keys::enter});
        s.run({dir.file("old.scr")});
        std::string shown = "CAN'T CREATE  \"" + dir.file(c.name) + "\"";
        EXPECT_EQ(s.text(24, 0, int(shown.size())), shown) << char(c.command) << c.name;
    }
    EXPECT_EQ(dir.read("old.scr"), filledScreen(0x0131));
    EXPECT_EQ(dir.names().size(), 1u);
}

TEST_F(SmallDisk, TheListingShowsTheFreeSpace) {
    dir.enter();
    // A missing directory is on the disk all the same: it shows the disk's free space.
    for (std::string spec : {"", "missing/", "missing/deeper/x*"}) {
        std::string shown = spec.empty() ? "*.*" : spec.back() == '/' ? spec + "*.*" : spec;
        Scenario s;
        s.skipTitle().keys({keys::f10, 'D'}).type(spec).keys({keys::enter}).run();
        EXPECT_EQ(s.text(0, 0, int(shown.size()) + 64 - 3),
                  "Directory using \" " + shown + " \"      16384 bytes free     Sorted by .EXT")
            << spec;
    }
}

// Two names for one file, and room for the new content but not for the old content's
// copy aside as well: the save fails, and both names keep what they held.
TEST_F(SmallDisk, AHardLinkedFileIsOnlyWrittenWithItsOldContentAside) {
    dir.write("a.scr", filledScreen(0x0131));
    ASSERT_EQ(::link(dir.file("a.scr").c_str(), dir.file("b.scr").c_str()), 0);
    fill();
    const auto filled = std::filesystem::file_size(dir.file("filler"));
    std::filesystem::resize_file(dir.file("filler"), filled - 4096);  // one page free
    Scenario s;
    s.keys({'x', keys::f10, 'S', keys::enter}).run({dir.file("a.scr")});
    std::string shown = "WRITE ERROR  \"" + dir.file("a.scr") + "\"";
    EXPECT_EQ(s.text(24, 0, static_cast<int>(shown.size())), shown);
    EXPECT_EQ(dir.read("a.scr"), filledScreen(0x0131));
    EXPECT_EQ(dir.read("b.scr"), filledScreen(0x0131));
    EXPECT_EQ(dir.names().size(), 3u);  // a.scr, b.scr and filler
}
