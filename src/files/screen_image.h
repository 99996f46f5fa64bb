// Screen image files: the 4000 bytes of the screen and an optional input-field colour.
#pragma once

// Reads fileName into the copy and the display; 1 on success, 0 after a message.
int readScreenImage();
