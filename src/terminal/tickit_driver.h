// The library's output side replaced by a driver that sends what the terminfo entry
// says, through the writer: the library still decodes keys, and every byte that goes
// out is the program's own (no start-up queries, no modes the program did not ask for).
// With tickit_terminal.cpp, the only code that talks to the library.
#pragma once

#include <memory>

#include "terminal/terminal_writer.h"

struct TickitTermDriver;

class TickitDriver {
  public:
    explicit TickitDriver(TerminalWriter& writer);
    ~TickitDriver();
    TickitDriver(const TickitDriver&) = delete;
    TickitDriver& operator=(const TickitDriver&) = delete;
    // For TickitTermBuilder::driver: the library borrows it and never frees it.
    TickitTermDriver* driver();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
