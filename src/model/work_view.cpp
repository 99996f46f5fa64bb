/*
 * Defines the one shared record; its view starts as none.
 */
#include "model/work_view.h"

WorkWhereabouts workWhereabouts;
