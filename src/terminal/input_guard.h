// Keeps out of the terminal library the input it cannot parse safely; libtermkey reads
// past its tables, and the program crashes, on
// - a control sequence (ESC [ or 0x9B, then every byte up to one in 0x40..0x7E) that
//   holds a byte other than a parameter and ends in an upper-case letter or '@', which
//   it takes for a key: ESC [ * P, CSI 1 $ A, ESC [ ' ESC S …;
// - a key by code (final 'u') that does not begin with its code: ESC [ u, ESC [ ; u,
//   which read a code left over from an earlier sequence;
// - a number too large for it (ESC [ 11111111111111111111 u);
// - a key by code with sub-parameters (ESC [ 42222 : 0000000000000005 u): only the
//   keyboard protocol the program never asks for sends ':' in one.
// No terminal sends these for a key, so their last byte becomes 'z', which ends the
// sequence as one the library knows no key for.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class InputGuard {
  public:
    // Hands one read on to the library through push, which returns whether the library
    // still waits for the rest of a sequence. That answer tells a key that ends in a
    // byte other than a parameter (rxvt's Shift-Insert, ESC [ 2 $) from a sequence that
    // goes on.
    using Push = std::function<bool(const std::string&)>;
    void feed(const char* bytes, std::size_t length, const Push& push);
    // The library holds no unfinished sequence any more (it completed or timed out).
    void reset();

  private:
    enum class State { text, escape, sequence };
    // Returns the byte to hand on for this one.
    char take(unsigned char byte);
    void countParameter(unsigned char byte);

    State state = State::text;
    bool odd = false;           // the sequence holds a byte that is not a parameter
    bool codeFirst = false;     // it begins with a digit
    long number = 0;            // the parameter being read, up to the largest allowed
    bool hugeNumber = false;    // a parameter was larger
    bool subParameter = false;  // a ':' stood among the parameters
    bool atStart = false;       // no byte of the sequence yet
    bool askLibrary = false;    // the library must say whether the sequence went on
    int continuations = 0;      // UTF-8 continuation bytes still expected
};
