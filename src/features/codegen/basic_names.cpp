/*
 * Turns field names into BASIC variable names in one pass over the fields. Each name is first
 * changed if it would start a function call, then adjusted until it is neither a keyword nor
 * already taken, and then recorded as taken before the next field is handled. The order of the
 * fields therefore decides which of two equal names stays unchanged.
 */
#include "features/codegen/basic_names.h"

#include <algorithm>
#include <array>

#include "features/codegen/target_names.h"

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

// BASIC reads FN and USR as the start of a function call, whatever follows them, so
// such a name gets a 1 after its first letter.
std::string clearOfCalls(const std::string& name) {
    // The prefix test ignores case but the result keeps the name's own: Usrid becomes U1srid. One
    // inserted digit is enough, since the name then no longer begins with either prefix.
    const std::string upper = upperAscii(name);
    if (upper.starts_with("FN") || upper.starts_with("USR"))
        return name.substr(0, 1) + "1" + name.substr(1);
    return name;
}

}  // namespace

// Only a whole name matches, so FORM is free although it begins with FOR. Dropping the "$" lets
// CHR$ match the entry CHR, and plain CHR counts as a keyword as well.
bool isBasicKeyword(std::string_view name) {
    std::string key = upperAscii(name);
    if (key.ends_with('$')) key.pop_back();
    return std::find(keywords.begin(), keywords.end(), key) != keywords.end();
}

std::vector<std::string> basicVariableNames(const std::vector<InputField>& fields) {
    NameSet taken(basicNameMax);  // BASIC tells names apart on all their characters, not case
    // Captures the set by reference, so each check sees the names added for earlier fields.
    auto isFree = [&](std::string_view name) { return !isBasicKeyword(name) && !taken.has(name); };
    std::vector<std::string> names;
    for (const InputField& field : fields) {
        // Exactly one name is pushed per field, because callers pair names[i] with fields[i].
        names.push_back(uniqueName(clearOfCalls(field.name), basicNameMax, isFree));
        taken.add(names.back());
    }
    return names;
}
