/*
 * settingsPanel has an empty body and returns at once.
 */
#include "settings/settings_panel.h"

void settingsPanel() {}
