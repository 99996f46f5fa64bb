/*
 * Both functions have empty bodies and return at once.
 */
#include "settings/help_page.h"

void drawHelpPage() {}

void showHelp() {}
