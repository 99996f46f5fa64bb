#include "app/editor_mouse.h"

#include "console/console.h"
#include "features/blocks/block_mode.h"
#include "model/editor_state.h"
#include "model/running_program.h"
#include "screens/status_line.h"

namespace {

// Every press sets it anew, so a release another loop took is no matter.
MousePress& press = runningProgram.mouse;
// The left button went down on the status line and has not been let go.
bool& statusPress = runningProgram.mouse.onStatusLine;

bool onEditableRow(const MouseEvent& event) {
    return event.row >= editorState.topRow && event.row <= editorState.bottomRow &&
           event.col >= 0 && event.col < screenCols;
}

bool onStatusRow(const MouseEvent& event) {
    return editorState.statusRow >= 0 && event.row == editorState.statusRow && event.col >= 0 &&
           event.col < screenCols;
}

}  // namespace

bool clickOpensMenu(const MouseEvent& event) {
    if (event.leftPress()) statusPress = onStatusRow(event);
    if (event.action != MouseEvent::Action::release) return false;
    // A release names no button in some report forms: any release ends the press.
    const bool click = statusPress && onStatusRow(event);
    statusPress = false;
    return click;
}

void editorMouse(const MouseEvent& event) {
    if (event.leftPress()) {
        press.held = onEditableRow(event);
        press.row = event.row;
        press.col = event.col;
        if (press.held) setCursor(event.row, event.col);
    } else if (event.leftDrag() && press.held) {
        press.held = false;
        dragBlockMode(press.row, press.col, event.row, event.col);
        // Block mode wrote its word over the mode field; editing shows its own again.
        showInsertMode();
    } else if (event.action == MouseEvent::Action::release) {
        press.held = false;
    }
}
