// The parts of a file's path, one meaning for the whole program: the last part follows
// the last '/', and the extension is the text after the last '.' of the last part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The directory of a path with its last '/', empty when it has none: "a/b.c" gives "a/".
std::string directoryPart(std::string_view path);
// The last part of a path. Where a name may have been typed the DOS way, separators
// holds '\' (and ':' after a drive letter) besides '/'.
std::string_view lastPart(std::string_view path, std::string_view separators = "/");
// Where the extension's '.' stands in path; npos when the last part has no extension.
std::size_t extensionDot(std::string_view path);
// The extension without its '.', empty when there is none.
std::string_view extensionOf(std::string_view path);
