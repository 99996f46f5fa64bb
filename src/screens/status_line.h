// The status line: on row 24, row 0 or hidden, showing the file name, the mode, the
// cursor, the character under it, the blank, the direction and the line style.
#pragma once

#include <cstdint>

// The fixed text; the fields are written over its spaces.
inline constexpr char statusTemplate[] =
    "F1-help  file[               ]  [      ] rc[  ,  ] chr[  ] spc[ ] inc[ ] lin[ ]";

// The whole line; nothing while the line is hidden.
void redrawStatusLine();
// Only the row/column and character fields.
void updateStatusCursor();
// Only the line-style sample.
void showLineStyle();
// Writes text over the mode field (from column 33) in the attribute: block mode's
// "MARK", "COPY" and "MOVE". Nothing while the line is hidden; the cursor stays.
void writeModeField(const char* text, std::uint8_t attribute);
// The mode field as editing shows it: "INSERT" or "OVRWRT" by insertMode.
void showInsertMode();
// Asks a question over the whole status row, in blinking yellow on red, and waits for a
// key, which is consumed; true when it was Del. The cursor is put back; the caller acts
// on the answer and then redraws the line. While the line is hidden: false, unasked.
bool confirmWithDel(const char* question);
// PgUp and PgDn: move the line between bottom, top and hidden.
void statusLineUp();
void statusLineDown();
// The name part of fileName: the text after its last '\' or '/'.
const char* fileNamePart(const char* fileName);
