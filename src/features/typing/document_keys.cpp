/*
 * Turns Alt keys into canvas calls that clamp each request and report whether anything changed,
 * which decides between moving the cursor, redrawing the status line and beeping.
 */
#include "features/typing/document_keys.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "screens/status_line.h"

namespace {

int pageRows() {
    return editorState.bottomRow - editorState.topRow + 1;
}

void page(int step) {
    // A shortened page still counts as a move: with 60 rows and 24 to a page, view top 24 asks for
    // 48, gets 35 and the cursor stays; the next press changes nothing, so the cursor moves
    // instead.
    if (moveViewTo(canvas.viewTop + step * pageRows())) return;
    setCursor(step < 0 ? editorState.topRow : editorState.bottomRow, cursorCol());
}

void growBy(int step) {
    if (resizeDocument(documentRows() + step)) {
        // The row field widens or narrows with the height.
        redrawStatusLine();
    } else {
        beep(800, 50);
    }
}

}  // namespace

bool documentKey(KeyCode key) {
    switch (key) {
        case keys::altPgUp:
            page(-1);
            return true;
        case keys::altPgDn:
            page(1);
            return true;
        case keys::altHome:
            // The result is ignored, so the cursor jumps even when the view is already at the top.
            moveViewTo(0);
            setCursor(editorState.topRow, 0);
            return true;
        case keys::altEnd:
            moveViewTo(lastViewTop());
            setCursor(editorState.bottomRow, 0);
            return true;
        case keys::altIns:
            growBy(1);
            return true;
        case keys::altDel:
            growBy(-1);
            return true;
        default:
            return false;
    }
}
