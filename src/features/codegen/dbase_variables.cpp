/*
 * Chooses the memory variable names for the input program. The shared uniqueFieldNames makes the
 * names; this code supplies the dBASE length limit, the test for reserved words and an empty set
 * of names already taken.
 */
#include "features/codegen/dbase_variables.h"

#include <array>
#include <string_view>

#include "features/codegen/target_names.h"

namespace {

// Given both to the name set and to uniqueFieldNames; the two must agree, or names could be
// compared at another length than they are written.
constexpr std::size_t nameLength = 10;

// Commands, clauses, functions and settings of dBASE II, III and III+.
constexpr std::array words = {
    "ACCEPT",     "ALL",       "ALIAS",      "AND",     "APPEND",   "ASSIST",    "AVERAGE",
    "BLANK",      "BOTTOM",    "BROWSE",     "CALL",    "CANCEL",   "CASE",      "CHANGE",
    "CLEAR",      "CLOSE",     "COLON",      "COLOR",   "CONTINUE", "COPY",      "COUNT",
    "CREATE",     "DELETE",    "DELIMITERS", "DIR",     "DISPLAY",  "DO",        "EDIT",
    "EJECT",      "ELSE",      "ENDCASE",    "ENDDO",   "ENDIF",    "ENDTEXT",   "ERASE",
    "EXCEPT",     "EXIT",      "EXPORT",     "FIELDS",  "FILE",     "FIND",      "FOR",
    "FORM",       "FORMAT",    "FROM",       "GET",     "GO",       "GOTO",      "HELP",
    "IF",         "IMPORT",    "INDEX",      "INPUT",   "INSERT",   "INTENSITY", "JOIN",
    "LABEL",      "LIKE",      "LIST",       "LOAD",    "LOCATE",   "LOOP",      "MEMORY",
    "MODIFY",     "NEXT",      "NOTE",       "NOT",     "OFF",      "ON",        "OR",
    "OTHERWISE",  "PACK",      "PARAMETERS", "PICTURE", "PRIVATE",  "PROCEDURE", "PUBLIC",
    "QUIT",       "RANGE",     "READ",       "RECALL",  "RECORD",   "REINDEX",   "RELEASE",
    "REMARK",     "RENAME",    "REPLACE",    "REPORT",  "RESET",    "REST",      "RESTORE",
    "RESUME",     "RETRY",     "RETURN",     "RUN",     "SAMPLE",   "SAVE",      "SAY",
    "SCOREBOARD", "SEEK",      "SELECT",     "SET",     "SKIP",     "SORT",      "STATUS",
    "STORE",      "STRUCTURE", "SUM",        "SUSPEND", "TALK",     "TEXT",      "TO",
    "TOP",        "TOTAL",     "TYPE",       "UPDATE",  "USE",      "USING",     "WAIT",
    "WHILE",      "WITH",      "ZAP",        "ABS",     "ASC",      "AT",        "BOF",
    "CDOW",       "CHR",       "CMONTH",     "COL",     "CTOD",     "DATE",      "DAY",
    "DBF",        "DELETED",   "DISKSPACE",  "DOW",     "DTOC",     "EOF",       "ERROR",
    "EXP",        "FIELD",     "FOUND",      "GETENV",  "IIF",      "INKEY",     "INT",
    "ISALPHA",    "ISCOLOR",   "ISLOWER",    "ISUPPER", "LEFT",     "LEN",       "LOG",
    "LOWER",      "LTRIM",     "LUPDATE",    "MAX",     "MESSAGE",  "MIN",       "MOD",
    "MONTH",      "NDX",       "OS",         "PCOL",    "PROW",     "READKEY",   "RECCOUNT",
    "RECNO",      "RECSIZE",   "REPLICATE",  "RIGHT",   "ROUND",    "ROW",       "RTRIM",
    "SPACE",      "SQRT",      "STR",        "STUFF",   "SUBSTR",   "TIME",      "TRANSFORM",
    "TRIM",       "UPPER",     "VAL",        "VERSION", "YEAR"};

// The letters A to J and M name work areas and the memory in aliases.
bool isReserved(std::string_view name) {
    // The table is in capitals, so the name is raised first and the test holds for either case.
    std::string upper = upperAscii(name);
    // K, L and N to Z stay free as one-letter names.
    if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'J') || upper[0] == 'M')) return true;
    // A plain walk through the table, which is grouped by kind and not sorted throughout, so a
    // binary search would miss words.
    for (std::string_view word : words) {
        if (word == upper) return true;
        // Four letters is the shortest start that counts: DELI is refused for DELIMITERS, while
        // DEL passes. substr stops at the end of the word, so a name longer than the word, such as
        // TOTALS against TOTAL, does not match here. Words under four letters, such as GET, are
        // caught only by the equality test above.
        if (upper.size() >= 4 && word.substr(0, upper.size()) == upper) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> dbaseVariableNames(const std::vector<InputField>& fields) {
    // The set is new on each call, so names given to one screen do not affect the next.
    NameSet taken(nameLength);
    return uniqueFieldNames(fields, nameLength, isReserved, taken);
}
