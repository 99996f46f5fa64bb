// What a crash handler leaves of the files a save had in hand: no temporary file, and a
// file that was being written in place holds its old content again.
#include "features/files/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(TempFiles, ACrashRemovesHeldFilesAndPutsOldContentBack) {
    TempDir dir;
    dir.write(".kelvastrum-new", text("new content"));
    dir.write("target", text("new co"));  // the crash came halfway through
    dir.write(".kelvastrum-old", text("the old content"));
    dir.write("renamed", text("kept"));
    holdTempFile(dir.file(".kelvastrum-new").c_str());
    const int aside = holdTempFile(dir.file(".kelvastrum-old").c_str());
    restoreOnCrash(aside, dir.file("target").c_str());
    releaseTempFile(holdTempFile(dir.file("renamed").c_str()));

    removeHeldTempFiles();
    std::vector<std::string> names = dir.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"renamed", "target"}));
    EXPECT_EQ(dir.read("target"), text("the old content"));
    EXPECT_EQ(dir.read("renamed"), text("kept"));
}

}  // namespace
