// The utilities menu (F10).
#pragma once

// Returns 1 when the user chose to quit, otherwise 0 with the work screen back.
int utilitiesMenu();
