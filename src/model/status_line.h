// The status line: on row 24, row 0 or hidden, showing the file name, the mode, the
// cursor, the character under it, the blank, the direction and the line style.
#pragma once

// The fixed text; the fields are written over its spaces.
extern const char statusTemplate[];

// The whole line; nothing while the line is hidden.
void redrawStatusLine();
// Only the row/column and character fields.
void updateStatusCursor();
// Only the line-style sample.
void showLineStyle();
// PgUp and PgDn: move the line between bottom, top and hidden.
void statusLineUp();
void statusLineDown();
// The name part of fileName: the text after its last '\' or '/'.
const char* fileNamePart(const char* fileName);
