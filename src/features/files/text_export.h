// The text export (menu T): by the name's extension an ANSI-art file (.ANS), a PNG
// picture (.PNG), an HTML page (.HTM, .HTML), or else the ASCII text: 25 lines of the
// copy's 80 character bytes, each ended by CR LF.
#pragma once

#include "features/files/screen_export.h"
#include "model/document.h"

// Writes the copy to fileName; a failure is reported on the status row and leaves any
// old file as it was. Cells an ANSI file cannot hold as glyphs are written as blanks
// and counted on the status row.
void exportText();
// Writes the document (with the input-field colour) as the file name in that format,
// through the safe save; true on success, else false after the status-row message. Cells
// an ANSI file cannot hold as glyphs are counted on the status row.
bool writeScreenFile(const char* name, ExportFormat format, const Document& document);
