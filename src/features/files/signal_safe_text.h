// Text in a fixed buffer, built without allocating: what a signal handler may use to form
// a file name or a message. Text that does not fit is cut, and ok() turns false.
#pragma once

#include <cstddef>

template <std::size_t capacity>
class SignalSafeText {
  public:
    SignalSafeText& append(char c) {
        if (length + 1 < capacity) {
            buffer[length++] = c;
            buffer[length] = '\0';
        } else {
            fits = false;
        }
        return *this;
    }
    SignalSafeText& append(const char* text) {
        for (; text != nullptr && *text != '\0'; ++text) append(*text);
        return *this;
    }
    SignalSafeText& appendNumber(unsigned long value) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) append(digits[--count]);
        return *this;
    }
    // Bytes outside printable ASCII as \xNN: a name shown on a terminal cannot act on it.
    SignalSafeText& appendPrintable(const char* text) {
        constexpr char hex[] = "0123456789abcdef";
        for (; *text != '\0'; ++text) {
            const auto c = static_cast<unsigned char>(*text);
            if (c >= 0x20 && c < 0x7F) {
                append(static_cast<char>(c));
            } else {
                append('\\').append('x').append(hex[c >> 4]).append(hex[c & 0x0F]);
            }
        }
        return *this;
    }
    void clear() {
        length = 0;
        buffer[0] = '\0';
        fits = true;
    }
    // Cuts the text back to its first count characters.
    void truncate(std::size_t count) {
        if (count < length) {
            length = count;
            buffer[length] = '\0';
        }
    }

    const char* c_str() const { return buffer; }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    bool ok() const { return fits; }

  private:
    char buffer[capacity] = {};
    std::size_t length = 0;
    bool fits = true;
};
