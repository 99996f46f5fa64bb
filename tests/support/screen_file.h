// A screen image written to a temporary directory, for starting the program with it.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cell.h"

class ScreenFile {
  public:
    // A screen of background Cells; put() writes words over it before save().
    explicit ScreenFile(Cell background) : cells(screenRows * screenCols, background) {
        char pattern[] = "/tmp/kv-blocks-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir = pattern;
    }
    ~ScreenFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScreenFile(const ScreenFile&) = delete;
    ScreenFile& operator=(const ScreenFile&) = delete;

    ScreenFile& put(int row, int col, const std::string& text, std::uint8_t attribute) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            cells[row * screenCols + col + i] =
                makeCell(static_cast<std::uint8_t>(text[i]), attribute);
        }
        return *this;
    }

    // Writes the 4000 bytes and returns the file's name.
    std::string save() const {
        std::string name = dir + "/words.scr";
        std::ofstream out(name, std::ios::binary);
        for (Cell cell : cells) {
            out.put(static_cast<char>(cellChar(cell)));
            out.put(static_cast<char>(cellAttr(cell)));
        }
        return name;
    }

  private:
    std::vector<Cell> cells;
    std::string dir;
};
