/*
 * Passes each report of a read or saved image to the one current listener; a null handler is
 * skipped, as are both before start-up sets them.
 */
#include "model/work_file.h"

namespace {

WorkFileListener current;

}  // namespace

void setWorkFileListener(const WorkFileListener& listener) {
    current = listener;
}

void workReadFrom(const char* name, const ScreenBytes& image) {
    if (current.readFrom != nullptr) current.readFrom(name, image);
}

void workSavedTo(const char* name, const ScreenBytes& image) {
    if (current.savedTo != nullptr) current.savedTo(name, image);
}
