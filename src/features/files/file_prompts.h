// The three prompts of the file commands, drawn on rows 19 and 20 of the menu screen.
#pragma once

constexpr int directorySpecMax = 28;     // characters typed at "FILE SPEC:"
constexpr int directorySpecBuffer = 33;  // room for the completed specification

// "FILE NAME:" at row 20 offering fileName; Enter keeps it, a printable key starts a new
// name. Returns 1 with the confirmed name in fileName, 0 when cancelled.
int promptFileName(const char* label);
// "FILE SPEC:" at row 20; the text typed (Enter or Esc alike) ends up in buffer, which
// needs directorySpecBuffer bytes.
void promptDirectorySpec(char* buffer);
enum class QuitAnswer { no, yes, cancel };
// "SAVE WORK SCREEN ? " at row 19: yes when the answer begins with Y or y (the question
// is then cleared again), cancel when Esc ended it, no for anything else.
QuitAnswer askSaveWorkScreen();
