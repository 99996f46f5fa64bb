// At start: the unsaved work an earlier run left for the screen image being opened (or,
// without one, for no screen image), wherever its copy went, is offered on the status
// row, newest first: R restores it, Del discards it (asked again), any other key keeps
// it for a later start and goes on. A copy another running program holds is left out.
#pragma once

void offerEarlierWork();
