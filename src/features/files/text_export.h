// The ASCII text export: 25 lines of the copy's 80 character bytes, each ended by CR LF.
#pragma once

// Writes the copy's characters to fileName (2050 bytes); a failure is reported on the
// status row and leaves any old file as it was.
void exportText();
