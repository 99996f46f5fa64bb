/*
 * Defines the one shared editorState; its members start at their header defaults.
 */
#include "model/editor_state.h"

EditorState editorState;
