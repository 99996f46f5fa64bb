// The work as a document that may be taller than the screen, and the view onto it: the
// display and the work screen copy hold the 25 rows from viewTop, and every mode keeps
// working on them as on a screen. Moving the view copies rows between the document and
// the display, so a 25-row document is exactly the screen.
#pragma once

#include "model/document.h"
#include "model/row_span.h"

struct Canvas {
    // Every row of the work. The rows on view are brought up to date from the display
    // or the copy only when the view moves or the whole document is asked for.
    Document document;
    int viewTop = 0;  // the document row on display row 0
    // The rows written into document since the undo history last looked (every writer
    // marks them), so it reads only those and the rows on view. A fresh canvas is all
    // new.
    RowSpan changedRows = RowSpan::all();
};

extern Canvas& canvas;

// Marks rows of the document as written: every writer of its bytes calls this.
void markRowsChanged(RowSpan rows);
// The rows marked since the last call, and the mark starts again.
RowSpan takeChangedRows();

int documentRows();
// The last row the view can start at: the view always holds 25 rows of the document.
int lastViewTop();
// Takes the rows on view into the document from where the work stands: the copy while an
// overlay is open or a block floats, else the display with the row under the status line
// from the copy.
void takeViewIntoDocument();
// The whole document with the rows on view as they stand now.
const Document& wholeDocument();
// Moves the view to start at top (kept within the document): the rows go into the copy,
// and onto the display except on the status line's row. The cursor stays on the
// display. False when the view stays where it is.
bool moveViewTo(int top);
// One row down (+1) or up (-1) when the document has more rows there.
bool scrollView(int step);
// Makes the document rows long (25..documentMaxRows): new rows at the end are the blank
// Cell, rows past it go, and the view moves up when it would reach past the end. False
// when the height stays as it is.
bool resizeDocument(int rows);
// The work becomes document, on view from row 0: the copy and the display (the whole
// display, status row included) take its first 25 rows.
void setWorkDocument(Document document);
// A document of the 25 rows of the copy, on view.
void setWorkFromCopy();
// The document row of a display row.
inline int documentRow(int displayRow) {
    return canvas.viewTop + displayRow;
}
