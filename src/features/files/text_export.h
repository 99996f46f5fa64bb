// The text export (menu T): by the name's extension an ANSI-art file (.ANS), a PNG
// picture (.PNG), an HTML page (.HTM, .HTML), or else the ASCII text: 25 lines of the
// copy's 80 character bytes, each ended by CR LF.
#pragma once

// Writes the copy to fileName; a failure is reported on the status row and leaves any
// old file as it was. Cells an ANSI file cannot hold as glyphs are written as blanks
// and counted on the status row.
void exportText();
