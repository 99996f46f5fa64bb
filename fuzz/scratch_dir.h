// A scratch directory for the fuzz targets: made once per process, emptied and entered
// before each run, and the home directory too, so that nothing a run writes (a save, a
// rescued screen) lands anywhere else.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

class ScratchDir {
  public:
    // Creates the directory; false when that is impossible.
    bool make() {
        char pattern[] = "/tmp/kelvastrum-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return false;
        root = pattern;
        ::setenv("HOME", root.c_str(), 1);
        return true;
    }
    // Enters an empty directory of its own for the next run.
    void freshRun() {
        std::error_code ignored;
        std::filesystem::current_path(root, ignored);
        std::filesystem::remove_all(root + "/run", ignored);
        std::filesystem::create_directory(root + "/run", ignored);
        std::filesystem::current_path(root + "/run", ignored);
    }
    const std::string& path() const { return root; }

  private:
    std::string root;
};
