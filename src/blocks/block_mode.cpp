/*
 * Both functions have empty bodies, so calling them changes nothing.
 */
#include "blocks/block_mode.h"

void blockMode() {}

void resetBlockMarks() {}
