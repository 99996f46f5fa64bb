#include "features/codegen/source_targets.h"

#include <string>

namespace {

// In the order the command line lists them. A new target is one more row (and a generator); the
// menu draws and dispatches rows 5 and on from here, the command line and its help read the names.
constexpr SourceTarget targetTable[] = {
    {TargetLanguage::basic, '3', "basic", "BAS", "Basic"},
    {TargetLanguage::c, '1', "c", "C", "DeSmet C"},
    {TargetLanguage::dbase, '2', "dbase", "PRG", "dBASE II/III"},
    {TargetLanguage::pascal, '4', "pascal", "PAS", "Turbo Pascal"},
    // Lower-case extensions, as the compilers and interpreters here expect.
    {TargetLanguage::curses, '5', "curses", "c", "C for curses"},
    {TargetLanguage::python, '6', "python", "py", "Python with curses"},
};

constexpr DbaseDialect dialectTable[] = {
    {'2', "2", "dBASE II"},
    {'3', "3", "dBASE III"},
    {'4', "3plus", "dBASE III+"},
};

}  // namespace

std::span<const SourceTarget> sourceTargets() {
    return targetTable;
}

std::span<const DbaseDialect> dbaseDialects() {
    return dialectTable;
}

const SourceTarget* sourceTargetForKey(int key) {
    for (const SourceTarget& target : targetTable)
        if (target.key == key) return &target;
    return nullptr;
}

const SourceTarget* sourceTargetNamed(std::string_view name, int& dialect) {
    dialect = 0;
    for (const SourceTarget& target : targetTable) {
        if (target.language != TargetLanguage::dbase) {
            if (target.name == name) return &target;
            continue;
        }
        for (const DbaseDialect& d : dialectTable) {
            if (name.substr(0, target.name.size()) == target.name &&
                name.substr(target.name.size()) == d.suffix) {
                dialect = d.key;
                return &target;
            }
        }
    }
    return nullptr;
}

std::string commandLineTargetNames() {
    std::string names;
    for (const SourceTarget& target : targetTable) {
        if (target.language != TargetLanguage::dbase) {
            names += (names.empty() ? "" : ", ") + std::string(target.name);
            continue;
        }
        for (const DbaseDialect& d : dialectTable)
            names += (names.empty() ? "" : ", ") + std::string(target.name) + std::string(d.suffix);
    }
    return names;
}
