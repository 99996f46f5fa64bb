// kelvastrum [screen-image]: the editor on the user's terminal.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "editor/run_program.h"
#include "terminal/terminal_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The host gives the terminal back when it goes out of scope, whichever way.
        TerminalHost host;
        return runProgram(args, host);
    } catch (const TerminalError& error) {
        std::fprintf(stderr, "kelvastrum: %s\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvastrum: stopped by an internal error: %s\n", error.what());
    }
    return 1;
}
