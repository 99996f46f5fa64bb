/*
 * Resets the shared run state first, then the recovery code's.
 */
#include "app/program_reset.h"

#include "app/recovery.h"
#include "model/running_program.h"

void resetProgramState() {
    resetRunningProgram();
    resetRecovery();
}
