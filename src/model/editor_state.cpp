/*
 * Binds editorState to the editor record inside the one runningProgram object.
 */
#include "model/editor_state.h"

#include "model/running_program.h"

EditorState& editorState = runningProgram.editor;
