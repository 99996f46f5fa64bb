#include "features/codegen/curses_names.h"

#include <array>
#include <cctype>
#include <string_view>

#include "features/codegen/curses_reserved.h"
#include "features/codegen/target_names.h"

namespace {

// C99 promises 31 significant initial characters in an external name.
constexpr std::size_t significant = 31;

// What the routines and tables are called after the file's base name.
constexpr std::array<const char*, 10> suffixes = {"Print", "Input", "Show",   "Fields", "Start",
                                                  "Cell",  "Put",   "Glyphs", "Attrs",  "Pairs"};
// Routine names of up to 18 characters keep every line of the program within 79
// columns.
constexpr std::size_t baseLength = 18 - 6;

// The names of the routines' parameters and locals: a global of the same name would be
// hidden inside them.
constexpr std::array locals = {"at",     "attr",  "bg",   "blank",  "cell",  "cells", "code", "col",
                               "colors", "count", "fg",   "fn",     "glyph", "got",   "i",    "j",
                               "key",    "len",   "look", "n",      "next",  "p",     "pair", "pos",
                               "row",    "step",  "text", "wanted", "width", "work"};

bool isLocal(std::string_view name) {
    for (std::string_view local : locals)
        if (upperAscii(local) == upperAscii(name)) return true;
    return false;
}

bool isReserved(std::string_view name) {
    return isCursesReserved(name) || isLocal(name);
}

}  // namespace

CursesNames makeCursesNames(const std::string& fileName, const std::vector<InputField>& fields) {
    auto routinesFree = [](std::string_view candidate) {
        for (const char* suffix : suffixes)
            if (isReserved(std::string(candidate) + suffix)) return false;
        return true;
    };
    const std::string base = uniqueName(lowerRoutineBase(fileName), baseLength, routinesFree);
    CursesNames names{base + suffixes[0],
                      base + suffixes[1],
                      base + suffixes[2],
                      base + suffixes[3],
                      base + suffixes[4],
                      base + suffixes[5],
                      base + suffixes[6],
                      base + suffixes[7],
                      base + suffixes[8],
                      base + suffixes[9],
                      {}};
    NameSet taken(significant);
    for (const std::string* routine :
         {&names.print, &names.input, &names.show, &names.fieldTable, &names.start, &names.cell,
          &names.put, &names.glyphs, &names.attrs, &names.pairs})
        taken.add(*routine);
    names.fields = uniqueFieldNames(fields, significant, isReserved, taken);
    return names;
}
