// The terminal host's only way of waiting: asleep in the kernel until the terminal has
// input, one of the handled signals arrives or the time is up. An idle program makes no
// wake-ups of its own.
#pragma once

// Waits for input on fd for at most timeoutMs (without end when negative); returns at
// once when a handled signal is waiting to be taken. Returns the poll events of fd
// (POLLIN, POLLHUP ...), or 0 after a time-out or a signal.
short waitForInput(int fd, int timeoutMs);
