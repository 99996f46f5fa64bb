// The languages source code is generated in: one row each, read by the utilities menu
// (its key and label), the command line (its name) and both for the extension.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class TargetLanguage { c, dbase, basic, pascal, curses, python };

struct SourceTarget {
    TargetLanguage language;
    char key;               // the utilities menu's key
    std::string_view name;  // the command line's word (dBASE adds its dialect's suffix)
    const char* extension;  // offered by the menu's name prompt, added by the command line
    const char* label;      // the menu's text after " .. "
};

// The dBASE dialects: the key answered to the dialect question, the suffix of the
// command line's name (dbase2, dbase3, dbase3plus) and the question's label.
struct DbaseDialect {
    char key;
    std::string_view suffix;
    const char* label;
};

std::span<const SourceTarget> sourceTargets();
std::span<const DbaseDialect> dbaseDialects();
// The target of a menu key, or nullptr.
const SourceTarget* sourceTargetForKey(int key);
// The target of a command line name, or nullptr; dialect gets the dBASE dialect's key
// (0 for the other targets).
const SourceTarget* sourceTargetNamed(std::string_view name, int& dialect);
// Every command line name, in the table's order, joined by ", ".
std::string commandLineTargetNames();
