// kelvastrum [screen-image]: the editor on the user's terminal.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "editor/recovery.h"
#include "editor/run_program.h"
#include "terminal/terminal_host.h"
#include "terminal/terminal_signals.h"

namespace {

constexpr int reportWriteMs = 1000;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    setCrashRescue(rescueAfterCrash);
    try {
        int code = 0;
        {
            // The host gives the terminal back when it goes out of scope, whichever way.
            TerminalHost host;
            code = runProgram(args, host);
        }
        // Where a rescued screen went, told on the terminal the user has again (unless
        // it has stalled: the stop may have been for that).
        const std::string& report = rescueReport();
        writeUnlessStalled(STDERR_FILENO, report.data(), report.size(), reportWriteMs);
        return code;
    } catch (const TerminalError& error) {
        // The message may quote TERM: shown as text, it cannot act on the terminal.
        std::fprintf(stderr, "kelvastrum: %s\n", printableName(error.what()).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvastrum: stopped by an internal error: %s\n", error.what());
    }
    return 1;
}
