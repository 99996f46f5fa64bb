// A temporary directory for the file tests, removed with everything in it at the end.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/kv-XXXXXX";
        char* made = ::mkdtemp(pattern);
        if (made != nullptr) root = made;
    }
    ~TempDir() {
        if (!previous.empty()) std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    std::string file(const std::string& name) const { return root + "/" + name; }

    // Makes the directory the current one until the end of the test.
    void enter() {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }

    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    Bytes read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names in the directory, hidden ones included.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }

  private:
    std::string root;
    std::filesystem::path previous;
};

// The bytes of a screen whose cell i holds character i and attribute 255 - i (mod 256):
// every byte value, control codes included.
inline Bytes patternScreen() {
    Bytes bytes(4000);
    for (int i = 0; i < 2000; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(i);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(255 - i);
    }
    return bytes;
}

// Bytes of a screen made of one Cell.
inline Bytes filledScreen(std::uint16_t cell, int cells = 2000) {
    Bytes bytes;
    for (int i = 0; i < cells; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(cell & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(cell >> 8));
    }
    return bytes;
}
