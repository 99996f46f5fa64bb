// The command line: the editor's one optional word, the options, and the subcommands
// that convert, generate and show screens without the editor.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Kind { edit, help, version, usageError, exportScreen, generate, show };
    Kind kind = Kind::edit;
    // edit: the words for the editor; a subcommand: its operands (IN OUT, TARGET IN [OUT], IN).
    std::vector<std::string> words;
    std::string lines;  // generate: the value of --lines, empty when not given
    bool linesGiven = false;
    std::string color;  // show: the value of --color (auto, always, never), empty when not given
    std::string error;  // usageError: what is wrong, for the message
};

// A word starting with "-" is an option (--help, --version; generate's --lines, show's
// --color[=WHEN], WHEN being auto, always or never; --color alone is always) until
// "--", after which every word is plain. The first plain word "export", "generate" or
// "show" names a subcommand; otherwise the plain words are the editor's.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The editor's words: each argument whole (a name may hold any byte, line breaks
// included, as the shell passes it), empty ones left out.
std::vector<std::string> commandWords(const std::vector<std::string>& args);
