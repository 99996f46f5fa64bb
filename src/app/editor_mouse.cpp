#include "app/editor_mouse.h"

#include "console/console.h"
#include "features/blocks/block_mode.h"
#include "model/editor_state.h"
#include "screens/status_line.h"

namespace {

// The cell the left button went down on, while it is down and the press was on an
// editable row. Every press sets it anew, so a release another loop took is no matter.
struct Press {
    bool held = false;
    int row = 0;
    int col = 0;
};
Press press;

bool onEditableRow(const MouseEvent& event) {
    return event.row >= editorState.topRow && event.row <= editorState.bottomRow &&
           event.col >= 0 && event.col < screenCols;
}

}  // namespace

void editorMouse(const MouseEvent& event) {
    if (event.leftPress()) {
        press = {onEditableRow(event), event.row, event.col};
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

void resetEditorMouse() {
    press = Press{};
}
