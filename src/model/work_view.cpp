/*
 * Binds workWhereabouts to runningProgram.whereabouts, so both names reach one object.
 */
#include "model/work_view.h"

#include "model/running_program.h"

WorkWhereabouts& workWhereabouts = runningProgram.whereabouts;
