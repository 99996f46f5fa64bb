#include "app/program_reset.h"

#include "app/editor_mouse.h"
#include "app/recovery.h"
#include "app/undo_steps.h"
#include "features/blocks/block_mark.h"
#include "features/files/screen_image.h"
#include "model/canvas.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

void resetProgramState() {
    editorState = EditorState{};
    workScreenCopy.fill(0);
    canvas = Canvas{};
    resetBlockMarks();
    resetEditorMouse();
    resetRecovery();
    resetScreenImageReads();
    undoHistory.clear();
}
