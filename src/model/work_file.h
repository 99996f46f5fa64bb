// The screen image the work belongs to: the files feature tells when the work screen was
// read from one or saved to one, and the rescue of the work (above the features) listens,
// so its recovery copies are named after that file and go once the work is saved.
#pragma once

#include "console/cell.h"

struct WorkFileListener {
    void (*readFrom)(const char* name, const ScreenBytes& image) = nullptr;
    void (*savedTo)(const char* name, const ScreenBytes& image) = nullptr;
};

// Who is told; start-up sets it (an empty listener tells no one).
void setWorkFileListener(const WorkFileListener& listener);
// The work screen now holds image, just read from the file name.
void workReadFrom(const char* name, const ScreenBytes& image);
// image, the work screen, was just saved to the file name.
void workSavedTo(const char* name, const ScreenBytes& image);
