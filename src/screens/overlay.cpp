#include "screens/overlay.h"

#include "console/console.h"
#include "model/editor_state.h"
#include "model/work_screen.h"
#include "model/work_view.h"
#include "screens/status_line.h"

Overlay openOverlay() {
    const Overlay overlay{getCursor(), editorState.charColor};
    saveWorkScreen();
    workWhereabouts.view = WorkView::copy;
    return overlay;
}

void closeOverlay(const Overlay& overlay, OverlayColor color) {
    restoreWorkScreen();
    if (color == OverlayColor::restore) editorState.charColor = overlay.charColor;
    // The cursor goes back first, so the status line shows the character under it.
    setCursorPos(overlay.cursor);
    workWhereabouts.view = WorkView::display;
    redrawStatusLine();
}
