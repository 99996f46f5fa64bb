#include "features/codegen/form_field_names.h"

#include <string>
#include <string_view>

namespace {

bool isAlnum(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLetter(std::uint8_t c) {
    return isAlnum(c) && !(c >= '0' && c <= '9');
}

std::uint8_t charAt(const ScreenBytes& screen, int row, int col) {
    return screen[static_cast<std::size_t>((row * screenCols + col) * 2)];
}

bool hasLetters(const ScreenBytes& screen, const InputField& field) {
    for (int col = field.col; col < field.col + field.length; ++col)
        if (isLetter(charAt(screen, field.row, col))) return true;
    return false;
}

// Punctuation that stands between the words of one label.
bool joinsWords(std::uint8_t c) {
    return std::string_view(".,:;-/'()#&?!").find(static_cast<char>(c)) != std::string_view::npos;
}

// The words of the label that ends left of `end` and starts at `start` or later, read
// backwards from the last letter or digit: two blanks in a row, a character outside
// ASCII or a control end it. Lower case, joined by '_', never starting with a digit.
std::string labelName(const ScreenBytes& screen, int row, int start, int end) {
    int col = end - 1;
    while (col >= start && !isAlnum(charAt(screen, row, col))) --col;
    std::vector<std::string> words(1);
    for (int blanks = 0; col >= start; --col) {
        const std::uint8_t c = charAt(screen, row, col);
        if (isAlnum(c)) {
            const char lower = static_cast<char>(isLetter(c) ? (c | 0x20) : c);
            words.back().insert(words.back().begin(), lower);
            blanks = 0;
            continue;
        }
        if (c == ' ' && ++blanks >= 2) break;
        if (c != ' ' && !joinsWords(c)) break;
        if (c != ' ') blanks = 0;
        if (!words.back().empty()) words.emplace_back();
    }
    std::string name;
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (!word->empty()) name += (name.empty() ? "" : "_") + *word;
    const std::size_t first = name.find_first_not_of("0123456789_");
    return first == std::string::npos ? std::string() : name.substr(first);
}

}  // namespace

std::vector<InputField> formFields(const GeneratorInput& in) {
    std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    int labelStart = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        InputField& field = fields[i];
        if (i == 0 || fields[i - 1].row != field.row) labelStart = 0;
        if (!hasLetters(*in.screen, field)) {
            field.name = labelName(*in.screen, field.row, labelStart, field.col);
            if (field.name.empty()) field.name = "field" + std::to_string(i + 1);
        }
        labelStart = field.col + field.length;
    }
    return fields;
}
