/*
 * Waits for a single key and returns 1 only for capital Q.
 */
#include "menu/utilities_menu.h"

#include "console/console.h"
#include "console/key_codes.h"

int utilitiesMenu() {
    return waitKey() == 'Q' ? 1 : 0;
}
