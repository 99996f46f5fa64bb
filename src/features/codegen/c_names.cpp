/*
 * Turns a file name and a screen's input fields into identifiers for a C compiler that may look at
 * only 8 characters of a name. The base name is cut to 6 characters and must give four free
 * routine names once the two-letter suffixes are added. Those routine names then go into a set,
 * and the field names are chosen last, against that set and the same reserved list, so a routine
 * wins over a field of the same name.
 */
#include "features/codegen/c_names.h"

#include <array>
#include <cctype>
#include <string_view>

#include "features/codegen/target_names.h"

namespace {

// Only the first 8 characters of a name are known to count in DeSmet C.
constexpr std::size_t significant = 8;

// C keywords (with the old `entry`, `asm` and `fortran`, C99's and C11's, and GNU C's
// `typeof`, so that gcc -std=gnu89 takes the code too), the names a C program's runtime
// brings, the PCIO routines, and a few library names a global must not take.
constexpr std::array reserved = {"inline",
                                 "restrict",
                                 "_Bool",
                                 "_Complex",
                                 "_Imaginary",
                                 "_Alignas",
                                 "_Alignof",
                                 "_Atomic",
                                 "_Generic",
                                 "_Noreturn",
                                 "_Static_assert",
                                 "_Thread_local",
                                 "typeof",
                                 "auto",
                                 "break",
                                 "case",
                                 "char",
                                 "const",
                                 "continue",
                                 "default",
                                 "do",
                                 "double",
                                 "else",
                                 "entry",
                                 "enum",
                                 "extern",
                                 "float",
                                 "for",
                                 "goto",
                                 "if",
                                 "int",
                                 "long",
                                 "register",
                                 "return",
                                 "short",
                                 "signed",
                                 "sizeof",
                                 "static",
                                 "struct",
                                 "switch",
                                 "typedef",
                                 "union",
                                 "unsigned",
                                 "void",
                                 "volatile",
                                 "while",
                                 "asm",
                                 "fortran",
                                 "main",
                                 "exit",
                                 "abort",
                                 "printf",
                                 "scanf",
                                 "puts",
                                 "gets",
                                 "putchar",
                                 "getchar",
                                 "malloc",
                                 "free",
                                 "calloc",
                                 "realloc",
                                 "strlen",
                                 "strcpy",
                                 "strcat",
                                 "strcmp",
                                 "strncpy",
                                 "memcpy",
                                 "memset",
                                 "open",
                                 "close",
                                 "read",
                                 "write",
                                 "creat",
                                 "lseek",
                                 "fopen",
                                 "fclose",
                                 "fgets",
                                 "fputs",
                                 "sprintf",
                                 "atoi",
                                 "errno",
                                 "environ",
                                 "system",
                                 "scr_setup",
                                 "scr_clr",
                                 "scr_rowcol",
                                 "scr_aputs",
                                 "scr_ci",
                                 "scr_attr",
                                 "scr_co",
                                 "scr_csts",
                                 "scr_sinp",
                                 "scr_cursoff",
                                 "scr_curson",
                                 "scr_clrl",
                                 "scr_cls"};

// Compares only the first 8 characters, in upper case, because two names that agree there may be
// one name to the compiler. So scr_cursor is refused: cut to SCR_CURS, it equals both scr_cursoff
// and scr_curson. A reserved word of fewer than 8 characters must match as a whole, so printf1
// passes although printf is listed.
bool isReserved(std::string_view name) {
    for (std::string_view word : reserved)
        if (upperAscii(word.substr(0, significant)) == upperAscii(name.substr(0, significant)))
            return true;
    return false;
}

// The C routines' base: at most 6 characters of the lower-case base name.
std::string routineBase(const std::string& fileName) {
    // Six characters leave room for a two-letter suffix within the 8 that count. With a base of 8
    // the suffixes would fall outside them, and all four routines would have the same name.
    return lowerRoutineBase(fileName).substr(0, 6);
}

}  // namespace

CNames makeCNames(const std::string& fileName, const std::vector<InputField>& fields) {
    NameSet taken(significant);
    std::string base = routineBase(fileName);
    // A base is accepted only if all four names made from it are free, since the routines share
    // one base. The base "ma" shows the need: with "in" it gives main, which is reserved, so the
    // whole base is turned down and not just that one name.
    auto routinesFree = [&](std::string_view candidate) {
        for (const char* suffix : {"in", "pr", "sh", "rd"})
            if (isReserved(std::string(candidate) + suffix)) return false;
        return true;
    };
    // The limit of 6 is given here again so that a base changed to make it free still leaves room
    // for the suffix.
    base = uniqueName(base, 6, routinesFree);
    // The values fill CNames in the order its members are declared, so reordering the struct would
    // swap routines without a compile error. The base "custom" gives customin, custompr, customsh
    // and customrd, each exactly 8 characters long.
    CNames names{base + "in", base + "pr", base + "sh", base + "rd", {}};
    for (const std::string* routine : {&names.input, &names.print, &names.show, &names.read})
        taken.add(*routine);
    // The routine names must be in the set by now, or a field called customin could take the name
    // of the input routine. The result holds one name per field in scan order, so callers pair
    // names and fields by index.
    names.fields = uniqueFieldNames(fields, significant, isReserved, taken);
    return names;
}
