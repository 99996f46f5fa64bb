// The text between a terminal's paste markers (ESC [200~ ... ESC [201~), read as typed
// text: each character in order, CR and a lone LF as a line end (LF after CR counts
// once), Tab as Tab; other control characters, ESC included, and broken characters are
// dropped, so nothing in a paste can act as a function or Alt key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class BracketedPaste {
  public:
    explicit BracketedPaste(bool utf8Input) : utf8(utf8Input) {}

    // One pasted character in UTF-8; "\r" a line end, "\t" a Tab.
    using Character = std::function<void(std::string)>;
    // A paste begins.
    void begin();
    // Takes the next byte of the paste; false once it was the last of the end marker.
    bool take(unsigned char byte, const Character& character);

  private:
    void text(unsigned char byte, const Character& character);

    const bool utf8;
    std::size_t endMatched = 0;  // bytes of the end marker seen so far
    std::string partial;         // a UTF-8 character under way
    int continuations = 0;
    bool afterCr = false;  // the last character was a CR
};
