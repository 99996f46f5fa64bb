/*
 * Waits for one key at a time and turns it into an editing action. editorLoop offers the key to
 * historyKey first; a key not taken there goes to dispatchKey, and recordAction then gets the work
 * state from before it. Keys without a case of their own are typed through typeKey. Around the
 * screens that cover the display, workWhereabouts.view is switched to the copy, so a rescue while
 * they wait reads the work and not the overlay.
 */
#include "editor/editor_loop.h"

#include "blocks/block_mode.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "editor/editor_state.h"
#include "editor/recovery.h"
#include "editor/status_line.h"
#include "editor/typing.h"
#include "editor/undo_steps.h"
#include "editor/work_screen.h"
#include "menu/utilities_menu.h"
#include "settings/help_page.h"
#include "settings/settings_panel.h"

namespace {

constexpr char clearScreenQuestion[] =
    " Hit the DEL key  TO CONFIRM  \"CLEAR SCREEN\"   (any other key will cancel) ";

// The question is written over the status row, so the cursor is kept and the status line redrawn
// whatever the answer. With no status row (-1) there is nowhere to ask, and nothing is cleared.
void confirmClearScreen() {
    if (editorState.statusRow == -1) return;
    CursorPos pos = getCursor();
    clearSpan(editorState.statusRow, 0, 80, 0);
    setCursor(editorState.statusRow, 0);
    putText(clearScreenQuestion, 0xCE);
    if (waitKey() == keys::del) fillWorkScreen(blankCell());
    // Comes after the fill, which writes all rows of the display, the status row included.
    redrawStatusLine();
    setCursorPos(pos);
}

// Help, the settings panel and the menu draw over the whole display; meanwhile the work
// screen is in the copy (see WorkView).
void overlayOpens() {
    workWhereabouts.view = WorkView::copy;
}
void overlayClosed() {
    workWhereabouts.view = WorkView::display;
}

// Block mode shows its own word in the status line's mode field, so the insert mode has to be
// written again afterwards.
void afterBlockMode() {
    if (editorState.statusRow == -1) return;
    CursorPos pos = getCursor();
    setCursor(editorState.statusRow, 33);
    putText(editorState.insertMode == 1 ? "INSERT" : "OVRWRT", 0x0F);
    setCursorPos(pos);
}

}  // namespace

int dispatchKey(KeyCode key) {
    switch (key) {
        case keys::home:
        case keys::end:
        case keys::up:
        case keys::down:
        case keys::right:
        case keys::left:
        case keys::ctrlPgUp:
        case keys::ctrlPgDn:
        case keys::ctrlRight:
        case keys::ctrlLeft:
            cursorKey(key);
            break;
        case keys::pgUp:
            statusLineUp();
            break;
        case keys::pgDn:
            statusLineDown();
            break;
        case keys::f1:
            overlayOpens();
            showHelp();
            overlayClosed();
            break;
        case keys::f2:
            setLineStyle(editorState.lineStyle + 1);
            break;
        case keys::f3:
            overlayOpens();
            settingsPanel();
            overlayClosed();
            redrawStatusLine();
            break;
        case keys::f4:
            nextDirection();
            break;
        case keys::f5:
        case keys::f7:
        case keys::f8:
            blockMode();
            afterBlockMode();
            break;
        case keys::f9:
            confirmClearScreen();
            break;
        case keys::f10:
            overlayOpens();
            // A nonzero result ends the program: the view stays at copy and no status line is
            // redrawn.
            if (utilitiesMenu() != 0) return 1;
            overlayClosed();
            redrawStatusLine();
            break;
        case keys::ins:
            editorState.insertMode = 1 - editorState.insertMode;
            redrawStatusLine();
            break;
        case keys::del:
            deleteKey();
            break;
        case keys::altE:
        case keys::altQ:
        case keys::altZ:
        case keys::altC:
            turnAtCorner(key);
            typeKey(key);
            break;
        case keys::backspace:
            backspaceKey();
            break;
        case keys::enter:
            enterKey();
            break;
        default:
            typeKey(key);
            break;
    }
    return 0;
}

int editorLoop() {
    for (;;) {
        updateStatusCursor();
        const KeyCode key = waitKey();
        // A key taken here is neither dispatched nor recorded as an action.
        if (historyKey(key)) continue;
        // Read before dispatchKey, which may wait for more keys (F9 waits for DEL), so that the
        // paste number is the one of this key.
        const int paste = keyPaste();
        const WorkState before = currentWorkState();
        if (dispatchKey(key) != 0) return 0;
        recordAction(before, paste);
    }
}
