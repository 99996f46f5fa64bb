// Keeps out of the terminal library the input it cannot parse safely. libtermkey takes
// every byte between a CSI (ESC [ or 0x9B) and the next byte in 0x40..0x7E as part of
// the sequence; when any of them is not a parameter (ESC [ * P, CSI 1 $ A, ESC [ ' ESC S
// …) and the final is one it reads as a key, it reads past its tables and the program
// crashes. No terminal sends such a sequence for a key, so it is dropped, and a final
// the library knows no key for ('z') ends what it has already taken in.
#pragma once

#include <cstddef>
#include <string>

class InputGuard {
  public:
    // The bytes of one read to hand on. Bytes of an unfinished sequence go on at the end
    // of the read (rxvt's shifted keys end in '$'); the next read goes on with it.
    std::string filter(const char* bytes, std::size_t length);
    // The library holds no unfinished sequence any more (it completed or timed out).
    void reset();

  private:
    enum class State { text, escape, sequence };
    void take(unsigned char byte, std::string& out);

    State state = State::text;
    bool odd = false;       // the sequence holds a byte that is not a parameter
    std::string held;       // its bytes from the first such byte on
    int continuations = 0;  // UTF-8 continuation bytes still expected
};
