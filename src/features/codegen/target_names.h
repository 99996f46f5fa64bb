// Names for generated code: the base name taken from the output file's name, names kept
// unique and clear of a language's reserved words.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/ascii_case.h"
#include "features/codegen/screen_scans.h"

// The last part of a path (after the last '\', '/' or ':').
std::string_view fileComponent(std::string_view fileName);
// The file component up to its first '.'.
std::string_view fileBaseName(std::string_view fileName);
// The letters and digits of the base name in lower case, never starting with a digit
// ("s" goes first); "screen" when it holds none. C routines are named after it.
std::string lowerRoutineBase(std::string_view fileName);
// The file component with every byte that could end or upset a comment (controls,
// blanks, * { } & ; quotes, non-ASCII) made '_'.
std::string commentSafeName(std::string_view fileName);

// Names taken so far, compared without case on their first `significant` characters.
class NameSet {
  public:
    explicit NameSet(std::size_t significant) : significant_(significant) {}
    bool has(std::string_view name) const;
    void add(std::string_view name);

  private:
    std::string key(std::string_view name) const;
    std::size_t significant_;
    std::set<std::string> names_;
};

// `wanted` cut to maxLength, or, when `isFree` refuses that, the first of wanted cut
// shorter with 1, 2, 3 ... appended that it accepts.
std::string uniqueName(std::string_view wanted, std::size_t maxLength,
                       const std::function<bool(std::string_view)>& isFree);

// One name per field, from its letters: each cut to maxLength, clear of what isReserved
// refuses and of the names in taken, which takes each new name in turn.
std::vector<std::string> uniqueFieldNames(const std::vector<InputField>& fields,
                                          std::size_t maxLength,
                                          const std::function<bool(std::string_view)>& isReserved,
                                          NameSet& taken);
