/*
 * Works out the identifiers for one generated Pascal program. The program name is derived from the
 * output file's name, and the two procedure names are that name with a suffix. These go into a
 * NameSet before the input fields are named, so a field whose letters spell one of them, or a
 * reserved word, gets a number instead. The input and print parts each call makePascalNames for
 * themselves, so the result has to depend on its arguments alone for the two halves to agree.
 */
#include "features/codegen/pascal_names.h"

#include <array>
#include <cctype>
#include <string_view>

#include "features/codegen/target_names.h"

namespace {

// The line that shows a field is the tight one, since it holds the name twice: with two-digit
// column, row and length it takes 44 characters besides the names, so two names of 15 make 74.
constexpr std::size_t fieldNameLength = 15;  // keeps every generated line within 79

// Reserved words of Turbo Pascal 3.0 to 7.0 and of Free Pascal's TP mode, common
// directives, and the standard names the generated program relies on (a constant of
// the same name would hide them).
constexpr std::array reserved = {"absolute",
                                 "and",
                                 "array",
                                 "asm",
                                 "begin",
                                 "case",
                                 "const",
                                 "constructor",
                                 "destructor",
                                 "div",
                                 "do",
                                 "downto",
                                 "else",
                                 "end",
                                 "external",
                                 "file",
                                 "for",
                                 "forward",
                                 "function",
                                 "goto",
                                 "if",
                                 "implementation",
                                 "in",
                                 "inherited",
                                 "inline",
                                 "interface",
                                 "interrupt",
                                 "label",
                                 "mod",
                                 "nil",
                                 "not",
                                 "object",
                                 "of",
                                 "or",
                                 "packed",
                                 "procedure",
                                 "program",
                                 "record",
                                 "repeat",
                                 "self",
                                 "set",
                                 "shl",
                                 "shr",
                                 "string",
                                 "then",
                                 "to",
                                 "type",
                                 "unit",
                                 "until",
                                 "uses",
                                 "var",
                                 "while",
                                 "with",
                                 "xor",
                                 "operator",
                                 "far",
                                 "near",
                                 "virtual",
                                 "private",
                                 "public",
                                 "library",
                                 "exports",
                                 "export",
                                 "cdecl",
                                 "assembler",
                                 "crt",
                                 "system",
                                 "dos",
                                 "gotoxy",
                                 "textcolor",
                                 "textbackground",
                                 "textattr",
                                 "write",
                                 "writeln",
                                 "read",
                                 "readln",
                                 "window",
                                 "clreol",
                                 "clrscr",
                                 "insline",
                                 "delline",
                                 "keypressed",
                                 "readkey",
                                 "wherex",
                                 "wherey",
                                 "blink",
                                 "length",
                                 "copy",
                                 "output",
                                 "input",
                                 "integer",
                                 "byte",
                                 "char",
                                 "boolean",
                                 "true",
                                 "false",
                                 "halt",
                                 "exit",
                                 "mem",
                                 "port",
                                 "ord",
                                 "chr",
                                 "lo",
                                 "hi",
                                 "delay",
                                 "sound",
                                 "nosound",
                                 "textmode",
                                 "lowvideo",
                                 "highvideo",
                                 "normvideo",
                                 "black",
                                 "blue",
                                 "green",
                                 "cyan",
                                 "red",
                                 "magenta",
                                 "brown",
                                 "lightgray",
                                 "darkgray",
                                 "lightblue",
                                 "lightgreen",
                                 "lightcyan",
                                 "lightred",
                                 "lightmagenta",
                                 "yellow",
                                 "white",
                                 "kbd",
                                 "con",
                                 "trm",
                                 "lst",
                                 "aux",
                                 "usr"};

// Pascal ignores case, so both sides are upper-cased: End and END both match "end". Only a whole
// name counts, so Ending passes.
bool isReserved(std::string_view name) {
    std::string upper = upperAscii(name);
    for (std::string_view word : reserved)
        if (upperAscii(word) == upper) return true;
    return false;
}

// Letters and digits of the file's base name, at most 10, starting with a letter; a
// name all in one case is written capitalised (SCREEN gives Screen).
std::string programBase(const std::string& fileName) {
    std::string base;
    // The cast is needed because isalnum is undefined for negative values, which bytes from 0x80
    // up become where char is signed. Characters that fail the test are dropped, not replaced:
    // MY_SCR.PAS leaves MYSCR.
    for (char c : fileBaseName(fileName))
        if (std::isalnum(static_cast<unsigned char>(c))) base += c;
    // Has to come before base[0] is read below; a name such as ___.PAS leaves nothing here.
    if (base.empty()) base = "Screen";
    // A Pascal identifier cannot start with a digit. The S goes on before the cut, so it counts
    // towards the ten: 2024REPORTS becomes S2024REPOR.
    if (std::isdigit(static_cast<unsigned char>(base[0]))) base = "S" + base;
    base = base.substr(0, 10);
    // Case is judged after the cut, so only the characters kept matter: SCREENMAINx is cut to
    // SCREENMAIN and comes out as Screenmain.
    bool hasUpper = false, hasLower = false;
    for (char c : base) {
        hasUpper = hasUpper || std::isupper(static_cast<unsigned char>(c));
        hasLower = hasLower || std::islower(static_cast<unsigned char>(c));
    }
    // A name with both cases, such as MyScreen, keeps its spelling.
    if (!(hasUpper && hasLower)) {
        for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        base[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])));
    }
    return base;
}

}  // namespace

PascalNames makePascalNames(const std::string& fileName, const std::vector<InputField>& fields,
                            bool withCounter) {
    // Tests the base together with both names built from it, so that one number serves all three:
    // CRT.PAS gives Crt, which is reserved, and the result is Crt1, Crt1Input and Crt1Print.
    auto routinesFree = [](std::string_view base) {
        std::string name(base);
        return !isReserved(name) && !isReserved(name + "Input") && !isReserved(name + "Print");
    };
    // The limit of 10 holds with a number added too, as the base is cut to make room for it. With
    // Input or Print behind it a procedure name reaches at most 15 characters, the same as a field
    // name.
    std::string base = uniqueName(programBase(fileName), 10, routinesFree);
    // The values are matched to members by position, so this must follow the order in PascalNames.
    // An empty counter means that none is declared, and the fields are filled in last.
    PascalNames names{base, base + "Input", base + "Print", "Typed", withCounter ? "I" : "", {}};
    // No name here is longer than 15 characters, so with 25 significant ones names are compared
    // whole and two that differ only at the end stay distinct.
    NameSet taken(fieldNameLength + 10);
    for (const std::string* name :
         {&names.program, &names.input, &names.print, &names.typed, &names.counter})
        if (!name->empty()) taken.add(*name);
    // The names come back in the order of `fields`, and the input part relies on that when it
    // pairs names.fields[i] with fields[i].
    names.fields = uniqueFieldNames(fields, fieldNameLength, isReserved, taken);
    return names;
}
