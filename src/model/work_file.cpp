/*
 * Passes reads and saves of the work on to the listener kept in runningProgram.
 */
#include "model/work_file.h"

#include "model/running_program.h"

namespace {

WorkFileListener& current = runningProgram.workFileListener;

}  // namespace

void setWorkFileListener(const WorkFileListener& listener) {
    current = listener;
}

void workReadFrom(const char* name, const ScreenBytes& image) {
    // Either callback may be null, as in a default listener.
    if (current.readFrom != nullptr) current.readFrom(name, image);
}

void workSavedTo(const char* name, const ScreenBytes& image) {
    if (current.savedTo != nullptr) current.savedTo(name, image);
}
