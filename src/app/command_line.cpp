#include "app/command_line.h"

std::vector<std::string> commandWords(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (const std::string& arg : args) {
        const std::size_t end = arg.find_first_of("\r\n");
        std::string word = arg.substr(0, end);
        if (!word.empty()) words.push_back(word);
        if (end != std::string::npos) break;
    }
    return words;
}
