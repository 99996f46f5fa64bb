/*
 * Puts the editor's global state back to its starting values, so a run does not begin with the
 * previous run's work.
 */
#include "editor/program_reset.h"

#include "blocks/block_mode.h"
#include "codegen/generate_source.h"
#include "editor/editor_state.h"
#include "editor/recovery.h"
#include "editor/undo_steps.h"
#include "editor/work_screen.h"

void resetProgramState() {
    editorState = EditorState{};
    workScreenCopy.fill(0);
    resetBlockMarks();
    resetGeneratorSettings();
    resetRecovery();
    undoHistory.clear();
}
