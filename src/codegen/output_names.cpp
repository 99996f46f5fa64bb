/*
 * Derives a dBASE file name by overwriting or adding one letter.
 */
#include "codegen/output_names.h"

std::string dbaseFileName(const std::string& name, char letter) {
    std::string out = name;
    const std::size_t dot = out.find('.');
    if (dot == 0) return letter + out;
    // Must come before the indexing below, where size 0 minus 1 would wrap round.
    if (out.empty()) return std::string(1, letter);
    out[(dot == std::string::npos ? out.size() : dot) - 1] = letter;
    return out;
}
