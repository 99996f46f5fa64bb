/*
 * Returns 0 at once, reading no file and showing no message.
 */
#include "files/screen_image.h"

int readScreenImage() {
    return 0;
}
