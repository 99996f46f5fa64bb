// Source generation: the code that redraws the screen and reads its fields, written for
// the menu's choices 1-5 and for the command line's targets by one driver.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "features/codegen/generator_input.h"

// How a generation ended. name is the file a failure concerns, error the system's
// errno for it (0 when it gave none).
struct SourceResult {
    enum class Status { written, cantCreate, writeError, lineNumbersPast, unknownDialect };
    Status status = Status::written;
    std::string name;
    int error = 0;
    // writeError: every file that could not be written, name first.
    std::vector<std::string> failedNames;
};

// Sets the options of the language (its code, languages::...) once the files are
// created: the BASIC line numbers in the generator's input, the dBASE dialect in the
// generator settings. The menu asks in its windows, the command line takes them from its
// words. False when the dBASE dialect is none of '2', '3', '4'.
using SourceOptions = std::function<bool(int language, GeneratorInput& in)>;

// Writes the source of menu choice `choice` ('1'..'5') for in.screen to in.fileName (for
// dBASE, to the input and output programs named from it). A file is replaced only when
// all of it was written, and the dBASE pair only together; after an unknown dialect a new
// file is left empty and an existing one as it was.
SourceResult writeSourceFiles(int choice, GeneratorInput in, const SourceOptions& options);

// The menu's choice, for the work screen copy and fileName: asks the options in the
// generator windows and reports a failure on the status row.
void generateSource(int choice);

// A target as the command line names it: the menu choice it writes, the extension the
// menu offers for it and, for dBASE, the dialect.
struct SourceTarget {
    std::string_view name;
    int choice;
    const char* extension;
    int dbaseDialect;
};

std::span<const SourceTarget> sourceTargets();
// The target of that name, or nullptr.
const SourceTarget* sourceTargetNamed(std::string_view name);
