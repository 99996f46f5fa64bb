/*
 * Turns the raw arguments into one value that says what to run or what to report. The arguments
 * are first sorted into options, option values and plain words without being judged, so an option
 * counts wherever it stands before "--". The checks then run in a fixed order, and the first that
 * applies decides the result. A mistake comes back as a value with its message; nothing is printed
 * here.
 */
#include "app/command_line.h"

#include <string_view>

namespace {

struct Subcommand {
    std::string_view name;
    CommandLine::Kind kind;
    // Both bounds are inclusive and leave out the subcommand's own word: 2 to 3 for "generate"
    // allows TARGET IN and TARGET IN OUT.
    std::size_t fewest;  // operands
    std::size_t most;
    const char* operands;  // as the usage error names them
};

constexpr Subcommand subcommands[] = {
    {"export", CommandLine::Kind::exportScreen, 2, 2, "IN OUT"},
    {"generate", CommandLine::Kind::generate, 2, 3, "TARGET IN [OUT]"},
    {"show", CommandLine::Kind::show, 1, 1, "IN"},
};

// The pointer is into the constant table, so it stays valid; null means that the word names no
// subcommand.
const Subcommand* subcommandNamed(std::string_view word) {
    for (const Subcommand& subcommand : subcommands) {
        if (subcommand.name == word) return &subcommand;
    }
    return nullptr;
}

CommandLine lineOf(CommandLine::Kind kind, std::vector<std::string> words = {}) {
    CommandLine line;
    line.kind = kind;
    line.words = std::move(words);
    return line;
}

CommandLine usageError(std::string error) {
    CommandLine line = lineOf(CommandLine::Kind::usageError);
    line.error = std::move(error);
    return line;
}

// Sorts the arguments into options and plain words; the first plain word may name a
// subcommand, unless it came after "--".
struct Sorted {
    std::vector<std::string> options;
    std::vector<std::string> plain;
    // Set by the first plain word alone: "-- show" hands the editor the word "show", while "show
    // -- -x" is still the subcommand, with the operand "-x".
    bool firstPlainAfterDashes = false;
    std::string linesValue;
    bool linesGiven = false;
    std::string color;
    std::string missingValue;  // an option whose value is missing
};

Sorted sortArguments(const std::vector<std::string>& args) {
    Sorted sorted;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are shorter than two characters, so both count as plain
        // words.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (sorted.plain.empty()) sorted.firstPlainAfterDashes = optionsEnded;
            sorted.plain.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--lines") {
            if (i + 1 == args.size()) {
                sorted.missingValue = arg;
            } else {
                // The next argument is the value whatever it looks like: in "--lines -- x" the
                // value is "--", and the options do not end there. When the option is repeated,
                // the last value stays.
                sorted.linesValue = args[++i];
                sorted.linesGiven = true;
            }
        } else if (arg == "--color") {
            sorted.color = "always";
        } else if (arg.starts_with("--color=")) {
            // The prefix is 8 characters long, so "--color=never" leaves "never".
            sorted.color = arg.substr(8);
        } else if (arg.starts_with("--lines=")) {
            sorted.linesValue = arg.substr(8);
            sorted.linesGiven = true;
        } else {
            sorted.options.push_back(arg);
        }
    }
    return sorted;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    Sorted sorted = sortArguments(args);
    // Help is sought among all the options before version, and both before any error: "--bad
    // --version --help" gives help.
    for (const std::string& option : sorted.options) {
        if (option == "--help") return lineOf(CommandLine::Kind::help);
    }
    for (const std::string& option : sorted.options) {
        if (option == "--version") return lineOf(CommandLine::Kind::version);
    }
    if (!sorted.options.empty())
        return usageError("unrecognized option '" + sorted.options[0] + "'");
    if (!sorted.missingValue.empty()) {
        return usageError("option '" + sorted.missingValue + "' requires an argument");
    }
    const Subcommand* subcommand = sorted.plain.empty() || sorted.firstPlainAfterDashes
                                       ? nullptr
                                       : subcommandNamed(sorted.plain[0]);
    if (!sorted.color.empty() && sorted.color != "auto" && sorted.color != "always" &&
        sorted.color != "never") {
        return usageError("invalid argument '" + sorted.color +
                          "' for '--color' (one of auto, always, never)");
    }
    if (subcommand == nullptr) {
        if (sorted.linesGiven) return usageError("--lines belongs to 'generate basic'");
        if (!sorted.color.empty()) return usageError("--color belongs to 'show'");
        return lineOf(CommandLine::Kind::edit, sorted.plain);
    }
    CommandLine line;
    line.kind = subcommand->kind;
    // A subcommand was found, so there is a first plain word to skip; the rest are its operands.
    line.words.assign(sorted.plain.begin() + 1, sorted.plain.end());
    if (line.words.size() < subcommand->fewest || line.words.size() > subcommand->most) {
        return usageError(std::string(subcommand->name) + " takes " + subcommand->operands);
    }
    if (sorted.linesGiven && line.kind != CommandLine::Kind::generate) {
        return usageError("--lines belongs to 'generate basic'");
    }
    if (!sorted.color.empty() && line.kind != CommandLine::Kind::show) {
        return usageError("--color belongs to 'show'");
    }
    line.color = sorted.color;
    line.lines = sorted.linesValue;
    line.linesGiven = sorted.linesGiven;
    return line;
}

// Options get no special treatment here: "--" or "-x" stays a word. Order and duplicates are kept,
// and the result may be empty.
std::vector<std::string> commandWords(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (const std::string& arg : args) {
        if (!arg.empty()) words.push_back(arg);
    }
    return words;
}
