// A save changes only what the file holds: its owner and group, the other names of a
// hard-linked file and the symbolic links to it stay as the user had them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenario.h"
#include "temp_dir.h"

namespace {

constexpr uid_t otherUser = 65534;  // nobody
constexpr gid_t otherGroup = 65534;

// Types x over the first cell and saves the work screen as name from the menu.
Scenario saveAs(const std::string& name) {
    Scenario s;
    s.skipTitle().keys({'x', keys::f10, 'S'}).type(name).keys({keys::enter});
    s.run();
    return s;
}

bool savedHere(const TempDir& dir, const std::string& name) {
    const Bytes saved = dir.read(name);
    return saved.size() == 4000u && saved[0] == 'x';
}

struct stat statOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

TEST(SavingKeeps, TheOwnerAndGroupOfAnotherUsersFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may save a file that belongs to another user and give it "
                        "back to that user";
    }
    TempDir dir;
    dir.write("theirs.scr", filledScreen(0x0131));
    ASSERT_EQ(::chown(dir.file("theirs.scr").c_str(), otherUser, otherGroup), 0);
    ::chmod(dir.file("theirs.scr").c_str(), 0664);
    saveAs(dir.file("theirs.scr"));
    EXPECT_TRUE(savedHere(dir, "theirs.scr"));
    const struct stat info = statOf(dir.file("theirs.scr"));
    EXPECT_EQ(info.st_uid, otherUser);
    EXPECT_EQ(info.st_gid, otherGroup);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

// A file with two names is written in place: both names see the save.
TEST(SavingKeeps, EveryNameOfAHardLinkedFile) {
    TempDir dir;
    dir.write("a.scr", filledScreen(0x0131));
    ASSERT_EQ(::link(dir.file("a.scr").c_str(), dir.file("b.scr").c_str()), 0);
    const ino_t inode = statOf(dir.file("a.scr")).st_ino;
    saveAs(dir.file("a.scr"));
    EXPECT_TRUE(savedHere(dir, "b.scr"));
    EXPECT_EQ(statOf(dir.file("a.scr")).st_ino, inode);
    EXPECT_EQ(statOf(dir.file("b.scr")).st_nlink, 2u);
    EXPECT_EQ(dir.names().size(), 2u);  // no temporary file, no copy aside left
}

// A save through a link goes to the file the link names, created when missing; the
// link stays a link.
TEST(SavingKeeps, SymbolicLinksDanglingOrNot) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, what it names
        const char* savedAs;
        const char* target;  // the file that takes the save
    };
    const Case cases[] = {
        {"dangling", {{"link.scr", "missing.scr"}}, "link.scr", "missing.scr"},
        {"relative, in a directory", {{"sub/link.scr", "../kept.scr"}}, "sub/link.scr", "kept.scr"},
        {"a chain",
         {{"first.scr", "second.scr"}, {"second.scr", "kept.scr"}},
         "first.scr",
         "kept.scr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("kept.scr", filledScreen(0x0131));
        std::filesystem::create_directory(dir.file("sub"));
        for (const auto& [link, named] : c.links) {
            ASSERT_EQ(::symlink(named, dir.file(link).c_str()), 0);
        }
        saveAs(dir.file(c.savedAs));
        EXPECT_TRUE(savedHere(dir, c.target));
        for (const auto& [link, named] : c.links) {
            EXPECT_TRUE(S_ISLNK(statOf(dir.file(link)).st_mode)) << link;
        }
    }
}

TEST(SavingKeeps, ALoopOfLinksIsRefused) {
    TempDir dir;
    ASSERT_EQ(::symlink("loop.scr", dir.file("loop.scr").c_str()), 0);
    Scenario s = saveAs(dir.file("loop.scr"));
    const std::string shown = "CAN'T CREATE  \"" + dir.file("loop.scr") + "\"";
    EXPECT_EQ(s.text(24, 0, static_cast<int>(shown.size())), shown);
    EXPECT_TRUE(S_ISLNK(statOf(dir.file("loop.scr")).st_mode));
    EXPECT_EQ(dir.names().size(), 1u);
}

}  // namespace
