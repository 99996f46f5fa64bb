// Source generation: the code that redraws the screen and reads its fields, written for
// the menu's choices and the command line's targets by one driver. It asks nothing
// itself and shows nothing: the caller gives the options and reports the result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "features/codegen/generator_input.h"
#include "features/codegen/source_targets.h"

// How a generation ended. name is the file a failure concerns, error the system's
// errno for it (0 when it gave none).
struct SourceResult {
    enum class Status { written, cantCreate, writeError, lineNumbersPast, unknownDialect };
    Status status = Status::written;
    std::string name;
    int error = 0;
    // writeError: every file that could not be written, name first.
    std::vector<std::string> failedNames;
    // BASIC: the lines its subroutines start at, and whether the print subroutine
    // starts elsewhere than asked for (after an input subroutine that runs past it).
    int inputLine = 0;
    int printLine = 0;
    bool linesMoved = false;
};

// Sets the target's options once the files are created: the BASIC line numbers and the
// dBASE dialect in the generator's input. The menu asks in its windows, the command
// line takes them from its words. False when the dBASE dialect is none of '2', '3', '4'.
using SourceOptions = std::function<bool(const SourceTarget& target, GeneratorInput& in)>;

// Writes the target's source for in.screen to in.fileName (for dBASE, to the input and
// output programs named from it). A file is replaced only when all of it was written,
// and the dBASE pair only together; after an unknown dialect a new file is left empty
// and an existing one as it was.
SourceResult writeSourceFiles(const SourceTarget& target, GeneratorInput in,
                              const SourceOptions& options);
