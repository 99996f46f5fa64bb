// Small checks on generated and written texts.
#pragma once

#include <string>

// True when part occurs in text.
inline bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
