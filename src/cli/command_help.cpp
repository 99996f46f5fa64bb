/*
 * Builds the texts the command line prints as plain strings and leaves the printing to the caller.
 * The usage lines are kept once and open both the full help and the short usage, so the two can't
 * drift apart. The list of generate targets comes from the code generator's own table through
 * targetNames, and helpText wraps it to fit the option column since its length isn't fixed here.
 */
#include "cli/command_help.h"

#include <string>

#include "features/codegen/source_targets.h"

#ifndef KELVASTRUM_VERSION
// Used when the build defines no version. A definition from the build must be a quoted string, as
// versionText joins it to a std::string; a bare number would not compile.
#define KELVASTRUM_VERSION "0"
#endif

namespace {

// Ends in a line break, so what helpText and shortUsage add starts on a line of its own.
constexpr const char* usageLines =
    "Usage: kelvastrum [SCREEN]\n"
    "  or:  kelvastrum export IN OUT\n"
    "  or:  kelvastrum generate [--lines=INPUT,PRINT] TARGET IN [OUT]\n"
    "  or:  kelvastrum show [--color[=WHEN]] IN\n";

// The words of text in lines that start at column 21 and end before column 80.
std::string wrapped(const std::string& text) {
    // The 21 spaces match the column where the hand-set descriptions of the commands start in
    // helpText; change both together.
    const std::string indent(21, ' ');
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. With 50 characters in line, a word of 7 gives
        // 21+50+1+7 = 79 and stays; one of 8 gives 80 and starts the next line. A word too long
        // for a line is not split: it stands alone and runs over.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 79) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    // The last line is still in line when the loop ends, so it is added here; an empty text gives
    // one line of indent.
    return out + indent + line + "\n";
}

}  // namespace

std::string targetNames() {
    return commandLineTargetNames();
}

std::string helpText() {
    return std::string(usageLines) +
           "Design 80x25 colour text screens of the IBM PC text mode, and convert them,\n"
           "generate the source code that draws them or show them without the editor.\n"
           "\n"
           "With SCREEN the editor opens that screen image (\".scr\" is added to a name\n"
           "whose last part has no dot); without it, the editor starts on a blank screen.\n"
           "\n"
           "  export IN OUT      write the art in IN, every row (a .scr screen image, .bin\n"
           "                     BinaryText, .xb XBin, .ans ANSI art, or .txt, .asc,\n"
           "                     .nfo, .diz text in code page 437 or UTF-8) to OUT, in\n"
           "                     the format that OUT's extension names: .txt text, .ans\n"
           "                     ANSI art, .png picture, .html or .htm web page, .scr\n"
           "                     screen image (25 rows), .bin BinaryText, .xb XBin\n"
           "  generate TARGET IN [OUT]\n" +
           wrapped(
               "write the source code that the editor writes for the screen in IN; TARGET "
               "is one of " +
               targetNames() +
               "; OUT is IN with the extension the editor offers for the target (as "
               "menu.scr gives menu.BAS) when not given") +
           "  show IN            print every row of the art in IN on standard output, in\n"
           "                     colour unless NO_COLOR is set or TERM is dumb\n"
           "\n"
           "      --lines=INPUT,PRINT  the first line numbers of BASIC's input and print\n"
           "                           subroutines (default 8000,9000)\n"
           "      --color[=WHEN]       show in colour: always (without WHEN), never, or\n"
           "                           auto: only when the output is a terminal\n"
           "      --help               display this help and exit\n"
           "      --version            output version information and exit\n"
           "      --                   end the options: every later word is a file name\n"
           "\n"
           "Exit status: 0 when done, 1 when a file could not be read or written,\n"
           "2 for a usage error.\n";
}

std::string versionText() {
    return std::string("kelvastrum ") + KELVASTRUM_VERSION + "\n";
}

std::string shortUsage() {
    return std::string(usageLines) + "Try 'kelvastrum --help' for more information.\n";
}
