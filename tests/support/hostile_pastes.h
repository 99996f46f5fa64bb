// Pastes that crashed the program inside the terminal library while it kept only the
// first 256 bytes of each read: the read's byte 256 is an ESC, and the next read begins
// with the rest of a sequence the library cannot parse, so the library saw the whole
// sequence while the guard in front of it had seen an Alt key and text. A random mix of
// such sequences, keys and cut sequences follows.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace hostile {

// Sequences the library reads past its tables on, without their ESC.
inline const std::vector<std::string>& tails() {
    static const std::vector<std::string> list = {"[*P",
                                                  "[1$A",
                                                  "['\x1bS",
                                                  "[42222:0000000000000005u",
                                                  "[11111111111111111111u",
                                                  "[ P",
                                                  "[1;2$A",
                                                  "[;u",
                                                  "[u",
                                                  "[;5u"};
    return list;
}

// One paste meant to be read readSize bytes at a time.
inline std::string paste(std::mt19937& random, std::size_t readSize) {
    const std::vector<std::string> mix = {
        "\x1b[*P",
        "\x9b"
        "1$A",
        "\x1b[;u",
        "\x1b[42222:05u",
        "\x1b[99999999999u",
        "\x1b[",
        "\x1b",
        "\x9b",
        "\x1b[1;",
        "\x1b[2$",
        "\x1b[%\x7f",
        "a",
        "bb",
        "\xe2\x96\x91",
        "\r",
        "\x1b[A",
        "\x1bq",
    };
    std::string bytes = std::string(255, 'a') + "\x1b";
    if (readSize > bytes.size()) bytes += std::string(readSize - bytes.size(), 'b');
    bytes += tails()[random() % tails().size()];
    while (bytes.size() < 3 * readSize) bytes += mix[random() % mix.size()];
    return bytes;
}

}  // namespace hostile
