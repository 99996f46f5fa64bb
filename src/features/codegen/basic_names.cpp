#include "features/codegen/basic_names.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Every keyword that BASIC tokenises where a name could stand, without its "$".
constexpr std::array<std::string_view, 170> keywords = {
    "ABS",     "AND",    "ASC",    "ATN",    "AUTO",      "BEEP",   "BLOAD",   "BSAVE",  "CALL",
    "CALLS",   "CDBL",   "CHAIN",  "CHDIR",  "CHR",       "CINT",   "CIRCLE",  "CLEAR",  "CLOSE",
    "CLS",     "COLOR",  "COM",    "COMMON", "CONT",      "COS",    "CSNG",    "CSRLIN", "CVD",
    "CVI",     "CVS",    "DATA",   "DATE",   "DEF",       "DEFDBL", "DEFINT",  "DEFSNG", "DEFSTR",
    "DELETE",  "DIM",    "DRAW",   "EDIT",   "ELSE",      "END",    "ENVIRON", "EOF",    "EQV",
    "ERASE",   "ERDEV",  "ERL",    "ERR",    "ERROR",     "EXP",    "EXTERR",  "FIELD",  "FILES",
    "FIX",     "FN",     "FOR",    "FRE",    "GET",       "GOSUB",  "GOTO",    "HEX",    "IF",
    "IMP",     "INKEY",  "INP",    "INPUT",  "INSTR",     "INT",    "IOCTL",   "KEY",    "KILL",
    "LCOPY",   "LEFT",   "LEN",    "LET",    "LINE",      "LIST",   "LLIST",   "LOAD",   "LOC",
    "LOCATE",  "LOCK",   "LOF",    "LOG",    "LPOS",      "LPRINT", "LSET",    "MERGE",  "MID",
    "MKD",     "MKDIR",  "MKI",    "MKS",    "MOD",       "MOTOR",  "NAME",    "NEW",    "NEXT",
    "NOT",     "OCT",    "OFF",    "ON",     "OPEN",      "OPTION", "OR",      "OUT",    "PAINT",
    "PALETTE", "PCOPY",  "PEEK",   "PEN",    "PLAY",      "PMAP",   "POINT",   "POKE",   "POS",
    "PRESET",  "PRINT",  "PSET",   "PUT",    "RANDOMIZE", "READ",   "REM",     "RENUM",  "RESET",
    "RESTORE", "RESUME", "RETURN", "RIGHT",  "RMDIR",     "RND",    "RSET",    "RUN",    "SAVE",
    "SCREEN",  "SGN",    "SHELL",  "SIN",    "SOUND",     "SPACE",  "SQR",     "STEP",   "STICK",
    "STOP",    "STR",    "STRIG",  "STRING", "SWAP",      "SYSTEM", "TAN",     "THEN",   "TIME",
    "TIMER",   "TO",     "TROFF",  "TRON",   "UNLOCK",    "USING",  "USR",     "VAL",    "VARPTR",
    "VIEW",    "WAIT",   "WEND",   "WHILE",  "WIDTH",     "WINDOW", "WRITE",   "XOR",
};

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// BASIC reads FN and USR as the start of a function call, whatever follows them.
bool startsAsCall(const std::string& upperName) {
    return upperName.starts_with("FN") || upperName.starts_with("USR");
}

// The field's letters as a name BASIC takes for a variable, before uniqueness.
std::string safeBase(const std::string& letters, bool& needsNumber) {
    std::string name = letters.substr(0, basicNameMax);
    if (startsAsCall(upper(name))) name = name.substr(0, 1) + "1" + name.substr(1);
    name.resize(std::min(name.size(), basicNameMax));
    needsNumber = isBasicKeyword(name);
    return name;
}

// base with the number n appended (none for 0), cut so that it stays within 40.
std::string numbered(const std::string& base, int n) {
    if (n == 0) return base;
    std::string suffix = std::to_string(n);
    return base.substr(0, basicNameMax - suffix.size()) + suffix;
}

}  // namespace

bool isBasicKeyword(std::string_view name) {
    std::string key = upper(name);
    if (key.ends_with('$')) key.pop_back();
    return std::find(keywords.begin(), keywords.end(), key) != keywords.end();
}

std::vector<std::string> basicVariableNames(const std::vector<InputField>& fields) {
    std::vector<std::string> names;
    std::set<std::string> taken;  // upper case, as BASIC compares them
    for (const InputField& field : fields) {
        bool needsNumber = false;
        std::string base = safeBase(field.name, needsNumber);
        int n = needsNumber ? 1 : 0;
        while (taken.count(upper(numbered(base, n))) != 0) ++n;
        names.push_back(numbered(base, n));
        taken.insert(upper(names.back()));
    }
    return names;
}
