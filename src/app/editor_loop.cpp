/*
 * Runs the editor one key at a time: it waits for a key or a mouse event, lets undo and redo take
 * it first, and otherwise looks it up in a constant table of actions, typing it when there is no
 * entry. Each action answers whether to go on editing or to quit, and only the utilities menu can
 * answer quit. Every dispatched key is bracketed by noting the work before it and recording the
 * action after it, so that order must hold.
 */
#include "app/editor_loop.h"

#include <utility>

#include "app/editor_mouse.h"
#include "app/menu_key_hint.h"
#include "app/undo_steps.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "features/blocks/block_mode.h"
#include "features/help/help_page.h"
#include "features/menu/utilities_menu.h"
#include "features/settings/settings_panel.h"
#include "features/typing/document_keys.h"
#include "features/typing/typing.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "screens/status_line.h"

namespace {

constexpr char clearScreenQuestion[] =
    " Hit the DEL key  TO CONFIRM  \"CLEAR SCREEN\"   (any other key will cancel) ";

// The actions of the table: each takes the key, which most ignore.
using Action = After (*)(KeyCode key);

// An action that needs neither the key nor a way out.
template <void (*act)()>
After simply(KeyCode) {
    act();
    return After::edit;
}

After moveTheCursor(KeyCode key) {
    cursorKey(key);
    return After::edit;
}

After moveThroughDocument(KeyCode key) {
    documentKey(key);
    return After::edit;
}

// Both calls get the same key, the turn first, so that the typing follows it.
After turnThenType(KeyCode key) {
    turnAtCorner(key);
    typeKey(key);
    return After::edit;
}

void nextLineStyle() {
    setLineStyle(editorState.lineStyle + 1);
}

// Block mode wrote its word over the mode field; editing shows its own again.
void markBlock() {
    blockMode();
    showInsertMode();
}

void confirmClearScreen() {
    // Only a confirmed question fills the screen, but the status line is redrawn after either
    // answer.
    if (confirmWithDel(clearScreenQuestion)) fillWorkScreen(blankCell());
    redrawStatusLine();
}

After utilitiesOrQuit(KeyCode) {
    // Any result but 0 ends the editor.
    return utilitiesMenu() != 0 ? After::quit : After::edit;
}

// A click on the status line opens the utilities menu, as F10 does.
After mouseAction(KeyCode key) {
    // This call must see each mouse event, not just releases: it remembers a left press on the
    // status line and reports a click only at the release there.
    if (clickOpensMenu(lastMouse())) return utilitiesOrQuit(key);
    editorMouse(lastMouse());
    return After::edit;
}

void toggleInsertMode() {
    // Flips between 0 and 1 (1 - 0 = 1, 1 - 1 = 0), so the mode must hold no other value.
    editorState.insertMode = 1 - editorState.insertMode;
    redrawStatusLine();
}

struct EditorKey {
    KeyCode key;
    Action act;
};

// Alt-K and Alt-M do what F1 and F10 do, for terminals that keep those keys for
// themselves.
constexpr EditorKey editorKeys[] = {
    {keys::home, moveTheCursor},
    {keys::end, moveTheCursor},
    {keys::up, moveTheCursor},
    {keys::down, moveTheCursor},
    {keys::right, moveTheCursor},
    {keys::left, moveTheCursor},
    {keys::pgUp, simply<statusLineUp>},
    {keys::pgDn, simply<statusLineDown>},
    {keys::ctrlPgUp, moveTheCursor},
    {keys::ctrlPgDn, moveTheCursor},
    {keys::ctrlRight, moveTheCursor},
    {keys::ctrlLeft, moveTheCursor},
    {keys::f1, simply<showHelp>},
    {keys::f2, simply<nextLineStyle>},
    {keys::f3, simply<settingsPanel>},
    {keys::f4, simply<nextDirection>},
    {keys::f5, simply<markBlock>},
    {keys::f7, simply<markBlock>},
    {keys::f8, simply<markBlock>},
    {keys::f9, simply<confirmClearScreen>},
    {keys::f10, utilitiesOrQuit},
    {keys::ins, simply<toggleInsertMode>},
    {keys::del, simply<deleteKey>},
    {keys::altE, turnThenType},
    {keys::altQ, turnThenType},
    {keys::altZ, turnThenType},
    {keys::altC, turnThenType},
    {keys::backspace, simply<backspaceKey>},
    {keys::enter, simply<enterKey>},
    {keys::mouse, mouseAction},
    {keys::altPgUp, moveThroughDocument},
    {keys::altPgDn, moveThroughDocument},
    {keys::altHome, moveThroughDocument},
    {keys::altEnd, moveThroughDocument},
    {keys::altIns, moveThroughDocument},
    {keys::altDel, moveThroughDocument},
    {keys::altK, simply<showHelp>},
    {keys::altM, utilitiesOrQuit},
};

}  // namespace

After dispatchKey(KeyCode key) {
    // The first match wins, so a second entry for the same key would never be reached.
    for (const EditorKey& entry : editorKeys) {
        if (entry.key == key) return entry.act(key);
    }
    typeKey(key);
    return After::edit;
}

std::vector<KeyCode> editorBoundKeys() {
    std::vector<KeyCode> bound;
    for (const EditorKey& entry : editorKeys) bound.push_back(entry.key);
    // The two ends come from separate calls, so historyKeys() has to give the same container each
    // time.
    bound.insert(bound.end(), historyKeys().begin(), historyKeys().end());
    return bound;
}

int editorLoop() {
    bool hint = consoleHost().keepsMenuKey();
    for (;;) {
        updateStatusCursor();
        if (hint) showMenuKeyHint();
        const KeyCode key = waitKeyOrMouse();
        // The hint lasts for one wait: the exchange clears the flag, and the status line is
        // redrawn before the first key acts.
        if (std::exchange(hint, false)) redrawStatusLine();
        // Undo and redo skip the steps below, so they are not recorded as actions themselves.
        if (historyKey(key)) continue;
        // Read before the dispatch, because an action may wait for further keys of its own, as the
        // clear-screen question does.
        const int paste = keyPaste();
        noteWorkBefore();
        // Quitting returns at once, without recording an action for the last key.
        if (dispatchKey(key) == After::quit) return 0;
        recordAction(paste);
    }
}
