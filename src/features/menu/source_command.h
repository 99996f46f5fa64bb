// The utilities menu's source code choices: the target's options asked in the
// generation windows, the files written, a failure reported on the status row.
#pragma once

#include "features/codegen/source_targets.h"

// Generates the target's source for the work screen copy into fileName.
void generateSource(const SourceTarget& target);
