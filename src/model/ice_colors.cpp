/*
 * Writes the flag to document and console together; reads use the document's.
 */
#include "model/ice_colors.h"

#include "console/console.h"
#include "model/canvas.h"

bool workIceColors() {
    return canvas.document.look.iceColors;
}

void setWorkIceColors(bool on) {
    canvas.document.look.iceColors = on;
    consoleScreen().iceColors = on;
}
