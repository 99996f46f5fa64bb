// Rescuing the work when the program is stopped from outside (a signal, the terminal
// gone): the work screen as the user sees it is written as a screen image beside the
// current file, under a name that never overwrites anything.
#pragma once

#include <cstdint>
#include <string>

#include "console/cell.h"
#include "model/work_view.h"

// The work screen as the user sees it: the true cells, without overlays, marking or the
// status line.
ScreenBytes workScreenAsSeen();
// The first name of base, base.1, base.2 … that does not exist is created (never an
// existing file, nor through a link) and receives bytes; returns that name, or an empty
// string when no file could be written there.
std::string writeFreshFile(const std::string& base, const std::uint8_t* bytes, std::size_t count);
// Saves the work screen (4000 bytes, and the input-field colour when one is set) as
// "<fileName>.save" or "kelvastrum.save", falling back to the current and the home
// directory; a blank work screen is not saved. Sets rescueReport, which begins with the
// cause ("stopped", "internal error …").
void rescueWork(const std::string& cause = "stopped");
// What the program has to tell on standard error once the terminal is given back
// (where the work went), or an empty string.
const std::string& rescueReport();
// Bytes outside printable ASCII as \xNN: a name shown on a terminal cannot act on it.
std::string printableName(const std::string& name);
// Start of a run.
void resetRecovery();
