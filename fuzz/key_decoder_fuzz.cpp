// Any bytes from the terminal, under several terminal types and in reads of several
// sizes (those around the library's 256-byte buffer among them), through the library's
// key parsing and the key decoding: never a failure, never a key code 0, never more
// keys than bytes, and plain ASCII text gives its own codes. The first byte chooses the
// terminal type and the read size.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/terminal_codec.h"

namespace {

constexpr const char* termTypes[] = {"xterm-256color", "screen",       "tmux-256color",
                                     "linux",          "rxvt-unicode", "vt100"};
// 0: everything in one read.
constexpr std::size_t readSizes[] = {0, 4095, 257, 256, 255, 64, 7, 1};

void require(bool condition) {
    if (!condition) std::abort();
}

bool plainText(const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* term = termTypes[data[0] % std::size(termTypes)];
    const std::size_t readSize = readSizes[data[0] / std::size(termTypes) % std::size(readSizes)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<KeyCode> keys = decodeTerminalBytes(term, bytes, readSize);
    require(keys.size() <= bytes.size());
    for (KeyCode key : keys) require(key != 0);
    if (plainText(bytes)) {
        require(keys.size() == bytes.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            require(keys[i] == static_cast<unsigned char>(bytes[i]));
        }
    }
    return 0;
}
