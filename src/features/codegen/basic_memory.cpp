#include "features/codegen/basic_memory.h"

#include <array>

#include "features/codegen/target_names.h"

namespace {

constexpr std::size_t lineOverhead = 5;  // the link to the next line, the number, the end

// The keywords the generator writes; BASIC keeps each as a one-byte token, CHR$ as two.
constexpr std::array<std::string_view, 11> oneByteKeywords = {
    "REM", "COLOR", "LOCATE", "PRINT", "USING", "INPUT", "RETURN", "DEF", "POKE", "IF", "THEN"};

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number is kept as one byte up to 9, as a byte with a prefix up to 255, as a 16-bit
// integer with a prefix up to 32767 and as a single-precision value above that.
std::size_t numberBytes(long value) {
    if (value <= 9) return 1;
    if (value <= 255) return 2;
    if (value <= 32767) return 3;
    return 5;
}

std::size_t wordBytes(std::string_view word) {
    const std::string upper = upperAscii(word);
    if (upper == "CHR$") return 2;
    for (std::string_view keyword : oneByteKeywords) {
        if (upper == keyword) return 1;
    }
    return word.size();
}

}  // namespace

std::size_t basicLineBytes(std::string_view text) {
    std::size_t bytes = lineOverhead;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t end = i + 1;
        if (c == '"') {
            const std::size_t close = text.find('"', end);
            end = close == std::string_view::npos ? text.size() : close + 1;
            bytes += end - i;
        } else if (isLetter(c)) {
            while (end < text.size() &&
                   (isLetter(text[end]) || isDigit(text[end]) || text[end] == '.'))
                ++end;
            if (end < text.size() && text[end] == '$') ++end;
            if (upperAscii(text.substr(i, end - i)) == "REM")
                return bytes + 1 + (text.size() - end);
            bytes += wordBytes(text.substr(i, end - i));
        } else if (isDigit(c)) {
            long value = c - '0';
            while (end < text.size() && isDigit(text[end]))
                value = value * 10 + (text[end++] - '0');
            bytes += numberBytes(value);
        } else if (c == '&' && end < text.size() && text[end] == 'H') {
            end = text.find_first_not_of("0123456789ABCDEF", end + 1);
            if (end == std::string_view::npos) end = text.size();
            bytes += 3;
        } else {
            bytes += 1;
        }
        i = end;
    }
    return bytes;
}

std::size_t basicProgramBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += basicLineBytes(line);
    return bytes;
}

std::size_t basicVariableBytes(const std::vector<InputField>& fields,
                               const std::vector<std::string>& names) {
    // An entry of 7 bytes holds a name of up to 2 characters; each further character
    // takes one more. The work variable holds at most a full input line.
    constexpr std::size_t entry = 7;
    constexpr std::size_t inputLineMax = 255;
    std::size_t bytes = entry + 1 + inputLineMax;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        bytes += entry + (names[i].size() > 2 ? names[i].size() - 2 : 0) +
                 static_cast<std::size_t>(fields[i].length);
    }
    return bytes;
}
