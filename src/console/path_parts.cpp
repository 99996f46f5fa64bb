/*
 * Cuts paths by the length of their last part, as std::filesystem finds it. The views returned
 * point into the caller's text and are valid only as long as it is.
 */
#include "console/path_parts.h"

#include <filesystem>

namespace {

// 0 for a path ending in '/', so directoryPart returns "a/" whole.
std::size_t lastPartLength(std::string_view path) {
    return std::filesystem::path(path).filename().native().size();
}

}  // namespace

std::string directoryPart(std::string_view path) {
    return std::string(path.substr(0, path.size() - lastPartLength(path)));
}

std::string_view lastPart(std::string_view path, std::string_view separators) {
    if (separators == "/") return path.substr(path.size() - lastPartLength(path));
    const std::size_t cut = path.find_last_of(separators);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::size_t extensionDot(std::string_view path) {
    const std::size_t dot = lastPart(path).rfind('.');
    // Turns the dot's place in the last part into one in path: "a/b.c" gives 5 - 3 + 1 = 3.
    return dot == std::string_view::npos ? dot : path.size() - lastPartLength(path) + dot;
}

std::string_view extensionOf(std::string_view path) {
    const std::size_t dot = extensionDot(path);
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}
