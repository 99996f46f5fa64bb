// kelvastrum [screen-image]: the editor on the user's terminal; kelvastrum export,
// generate and show: the same screens for scripts (see --help).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/recovery.h"
#include "app/run_program.h"
#include "cli/command_tools.h"
#include "terminal/terminal_host.h"
#include "terminal/terminal_signals.h"

namespace {

constexpr int reportWriteMs = 1000;

}  // namespace

int main(int argc, char** argv) {
    // In every mode a write past the file-size limit or into a closed pipe fails, and is
    // reported as the write error it is, rather than ending the program unannounced.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    setCrashRescue(rescueAfterCrash);
    try {
        if (line.kind != CommandLine::Kind::edit) return runCommandTool(line, stdout, stderr);
        int code = 0;
        {
            // The host gives the terminal back when it goes out of scope, whichever way.
            TerminalHost host;
            code = runProgram(line.words, host);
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
