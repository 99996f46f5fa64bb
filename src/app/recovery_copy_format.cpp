#include "app/recovery_copy_format.h"

#include <algorithm>
#include <cstring>

WorkBytes encodeRecoveryCopy(const ScreenBytes& screen, std::uint16_t inputFieldColor) {
    WorkBytes work;
    std::memcpy(work.bytes, screen.data(), screen.size());
    work.length = screen.size();
    if (inputFieldColor != 0) {
        work.bytes[work.length++] = static_cast<std::uint8_t>(inputFieldColor & 0xFF);
    }
    return work;
}

bool decodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, ScreenBytes& screen,
                        std::uint16_t& inputFieldColor) {
    if (bytes.empty()) return false;
    // A short copy fills the front of a blank screen, as a short screen image does.
    for (std::size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = ' ';
        screen[i + 1] = 0x07;
    }
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());
    inputFieldColor = bytes.size() > screen.size() ? bytes[screen.size()] : 0;
    return true;
}
