/*
 * Checks a name against the C library's words, with both sides put in upper case so that case
 * makes no difference.
 */
#include "features/codegen/c_library_names.h"

#include <set>
#include <sstream>
#include <string>

#include "console/ascii_case.h"
#include "features/codegen/c_library_words.h"

namespace {

const std::set<std::string>& libraryUpper() {
    // Built on the first call and kept, so later lookups only search the set.
    static const std::set<std::string> words = [] {
        std::set<std::string> upper;
        std::istringstream in(cLibraryWords);
        for (std::string word; in >> word;) upper.insert(upperAscii(word));
        return upper;
    }();
    return words;
}

}  // namespace

bool isCLibraryName(std::string_view name) {
    return libraryUpper().count(upperAscii(name)) != 0;
}
