// The one pattern of the modes that draw over the whole display (help, the settings
// panel, the utilities menu): the work screen goes into the copy while they are open and
// comes back, with the cursor, charColor and the status line, when they close.
#pragma once

#include <cstdint>

#include "console/cell.h"

// What an open overlay has to put back.
struct Overlay {
    CursorPos cursor = 0;
    std::uint8_t charColor = 0;
};

// What closing does with charColor: the settings panel keeps what the user set in it.
enum class OverlayColor { restore, keep };

// Remembers the cursor and charColor, copies the display into the work screen copy and
// records that the work is in the copy. The overlay then clears the display and draws.
Overlay openOverlay();
// Copies the work screen back to the display, puts charColor (unless kept) and the
// cursor back, records that the work is on the display again and redraws the status
// line.
void closeOverlay(const Overlay& overlay, OverlayColor color = OverlayColor::restore);
