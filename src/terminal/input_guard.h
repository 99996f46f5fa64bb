// Keeps out of the terminal library the input it cannot parse safely. libtermkey reads
// a control sequence with intermediate bytes and an upper-case final (ESC [ * P, CSI 1 $ A
// …) as a key and then reads past its tables: the program would crash on a pasted or
// garbled sequence. No terminal sends such a sequence for a key, so it is dropped, and a
// final the library knows no key for ('z') ends what it has already taken in.
#pragma once

#include <cstddef>
#include <string>

class InputGuard {
  public:
    // The bytes of one read to hand on, at nowMs on a steady clock. Intermediates at the
    // end of a read go on (rxvt's shifted keys end in '$'); a read that follows at once
    // goes on with the same sequence, as a paste split between reads does.
    std::string filter(const char* bytes, std::size_t length, long nowMs);

  private:
    static constexpr long splitWindowMs = 200;
    enum class State { text, escape, sequence, intermediates };
    void take(unsigned char byte, std::string& out);

    State state = State::text;
    std::string held;       // intermediates not yet known to be safe
    int continuations = 0;  // UTF-8 continuation bytes still expected
    long lastReadMs = 0;
};
