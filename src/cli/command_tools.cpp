/*
 * Runs the command-line tools that work without the editor and returns the exit status.
 * runCommandTool picks the tool from the parsed command line; results go to out and messages to
 * err, both handed in by the caller. Export and show load a whole document, while generate loads a
 * single screen and puts it in the editor's global state, because the source is made from the
 * screen as the editor would hold it. The loading and writing helpers report their own failures,
 * so a tool that gets false back only has to return toolFailed. Losses such as dropped rows are
 * reported too, but leave the status at 0.
 */
#include "cli/command_tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program_reset.h"
#include "app/recovery.h"
#include "cli/command_help.h"
#include "cli/screen_show.h"
#include "console/path_parts.h"
#include "features/codegen/generate_source.h"
#include "features/files/screen_export.h"
#include "features/files/screen_file.h"
#include "features/files/screen_image.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

namespace {

std::string quoted(const std::string& name) {
    return "\"" + printableName(name) + "\"";
}

// The message is passed as an argument to "%s", never as the format itself, so a "%" in a file
// name is printed as it stands.
void say(std::FILE* err, const std::string& message) {
    std::fprintf(err, "kelvastrum: %s\n", message.c_str());
}

// Callers put command-line words into message as they came; the whole message goes through
// printableName here, so they should not use quoted for them as well.
int usageError(std::FILE* err, const std::string& message) {
    say(err, printableName(message));
    std::fputs(shortUsage().c_str(), err);
    return toolUsageError;
}

// Why a file could not be created: the system's reason, or, where it gave none, what
// stands in the way.
std::string creationReason(const std::string& name, int error) {
    // An error of 0 means the system refused nothing; the rest of the function then looks at what
    // already has that name. For a directory it borrows the system's own text for EISDIR.
    if (error != 0) return std::strerror(error);
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    return "not a regular file";
}

// An error of 0 stands for a write that fell short without a reason from the system, for which
// strerror would give a misleading text.
std::string writeReason(int error) {
    return error != 0 ? std::strerror(error) : "the file could not be written in full";
}

// Reads IN's first 25 rows; tallNote says what becomes of the rest.
bool loadInput(const std::string& name, LoadedScreen& loaded, std::FILE* err,
               const char* tallNote = "rows past 25 dropped") {
    std::string reason;
    if (!loadScreenFile(name, loaded, reason)) {
        say(err, "cannot open " + quoted(name) + ": " + reason);
        return false;
    }
    // Dropped rows are only a notice: the load still counts as done.
    if (loaded.notes.rowsDropped) say(err, quoted(name) + ": " + tallNote);
    return true;
}

// Reads IN whole, saying on stderr what did not fit in a document.
bool loadDocument(const std::string& name, LoadedDocument& loaded, std::FILE* err) {
    std::string reason;
    if (!loadDocumentFile(name, loaded, reason)) {
        // The loader leaves refused empty when the file could not be opened as far as the user is
        // concerned; a text in it changes the wording to "cannot read".
        say(err, (loaded.refused.empty() ? "cannot open " : "cannot read ") + quoted(name) + ": " +
                     reason);
        return false;
    }
    // From here on the file has been read. Each notice stands by itself, so one file can give
    // several, and none of them makes the load fail.
    if (loaded.notes.columnsDropped > 0) {
        say(err, quoted(name) + ": " + std::to_string(loaded.notes.columnsDropped) +
                     " columns past column 80 dropped");
    }
    if (loaded.notes.rowsPastLimit) {
        say(err, quoted(name) + ": rows past " + std::to_string(documentMaxRows) + " dropped");
    }
    if (loaded.notes.fontDropped) say(err, quoted(name) + ": its own font is not kept");
    if (loaded.notes.paletteMapped) {
        say(err, quoted(name) + ": its own colours are taken as the nearest PC colours");
    }
    return true;
}

int exportScreen(const std::string& in, const std::string& outName, std::FILE* err) {
    // The format is settled before IN is read, so an OUT with an unknown extension is a usage
    // error whatever IN is, and nothing is written.
    const std::optional<ExportFormat> format = commandLineExportFormat(outName);
    if (!format) {
        return usageError(err, "cannot tell the format of " + outName +
                                   " (its extension must be .txt, .ans, .png, .html, .htm, "
                                   ".scr, .bin or .xb)");
    }
    LoadedDocument loaded;
    if (!loadDocument(in, loaded, err)) return toolFailed;
    // Only the screen image format is limited to 25 rows; a document of 40 rows goes whole to the
    // other formats and gives no notice here.
    if (*format == ExportFormat::image && loaded.document.rows() > screenRows) {
        say(err, quoted(outName) + ": a screen image holds 25 rows; rows past 25 dropped");
    }
    ExportedScreen exported;
    // The output is built whole in memory first, so a failure to encode returns before OUT is
    // touched. An input that brings no input-field colour is encoded with 0.
    if (!encodeDocument(*format, loaded.document, loaded.inputFieldColor.value_or(0), outName,
                        exported)) {
        say(err, "cannot draw " + quoted(outName) + ": " + exported.error);
        return toolFailed;
    }
    // The two failures are told apart because their reasons differ: one asks what stands in the
    // way of the name, the other why the bytes did not all arrive.
    const WriteOutcome outcome = writeWholeFile(outName, exported.bytes);
    if (outcome.result == SafeOutput::Result::cantCreate) {
        say(err,
            "cannot create " + quoted(outName) + ": " + creationReason(outName, outcome.error));
        return toolFailed;
    }
    if (outcome.result == SafeOutput::Result::writeError) {
        say(err, "cannot write " + quoted(outName) + ": " + writeReason(outcome.error));
        return toolFailed;
    }
    // Said only after the file is written, since the export has succeeded and the status stays 0.
    if (exported.blankedCells > 0) {
        say(err, quoted(outName) + ": " + std::to_string(exported.blankedCells) +
                     (exported.blankedCells == 1 ? " cell" : " cells") +
                     " written as blanks (tab, line feed, carriage return, EOF and escape "
                     "cannot be glyphs in an ANSI file)");
    }
    return 0;
}

// "INPUT,PRINT": two line numbers BASIC takes.
bool parseLines(const std::string& text, int& input, int& print) {
    // Splits at the first comma. A second one lands in the print part and is refused there as a
    // character that is no digit.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](const std::string& digits, int& value) {
        // Five digits at most keep value at 99999 or below, so the sum can't overflow an int
        // before the range is checked. "8000" passes; "0", "65530", "+10" and " 9000" do not.
        if (digits.empty() || digits.size() > 5) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value >= 1 && value <= 65529;
    };
    // input may already be set when print is refused, so the caller must not use either after
    // false. Their order is not checked: "9000,8000" is accepted.
    return number(text.substr(0, comma), input) && number(text.substr(comma + 1), print);
}

// IN with its extension (after the last "." of its last part) replaced, or added.
std::string withExtension(const std::string& name, const char* extension) {
    // With no extension, extensionDot gives npos and substr keeps the whole name: with "BAS", both
    // "menu.scr" and "menu" give "menu.BAS". The extension is passed without its dot.
    return name.substr(0, extensionDot(name)) + "." + extension;
}

int reportSource(const SourceResult& result, std::FILE* err) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a status is added; the return after the switch catches a value that matches no case.
    switch (result.status) {
        case SourceResult::Status::written:
        case SourceResult::Status::unknownDialect:
            return 0;
        case SourceResult::Status::cantCreate:
            say(err, "cannot create " + quoted(result.name) + ": " +
                         creationReason(result.name, result.error));
            return toolFailed;
        case SourceResult::Status::writeError:
            say(err, "cannot write " + quoted(result.name) + ": " + writeReason(result.error));
            return toolFailed;
        case SourceResult::Status::lineNumbersPast:
            say(err, "cannot write " + quoted(result.name) +
                         ": its BASIC lines would be numbered past 65529 (see --lines)");
            return toolFailed;
    }
    return toolFailed;
}

// BASIC's print subroutine starts after an input subroutine that runs past the line
// asked for: the lines to GOSUB are then other than the ones given.
void reportLinesUsed(const SourceResult& result, const std::string& outName, std::FILE* err) {
    // Silent unless the source was written, as line numbers of a file that doesn't exist would
    // help nobody.
    if (result.status != SourceResult::Status::written || !result.linesMoved) return;
    say(err, quoted(outName) + ": the subroutines start at lines " +
                 std::to_string(result.inputLine) + " (input) and " +
                 std::to_string(result.printLine) + " (print)");
}

// Takes words[0] as the target and words[1] as IN without checking the count, so the parsed line
// must hold at least these two. The usage checks come before any loading, so a wrong option is
// reported even when IN is missing.
int generate(const CommandLine& line, std::FILE* err) {
    int dialect = 0;
    const SourceTarget* target = sourceTargetNamed(line.words[0], dialect);
    if (target == nullptr) {
        return usageError(err,
                          "unknown target '" + line.words[0] + "' (one of " + targetNames() + ")");
    }
    // helpText states these defaults as "8000,9000"; keep the two in step.
    int inputLine = 8000;
    int printLine = 9000;
    // Tested before the numbers are parsed: for another language --lines is out of place whatever
    // its value.
    if (line.linesGiven && target->language != TargetLanguage::basic) {
        return usageError(err, "--lines belongs to the basic target");
    }
    if (line.linesGiven && !parseLines(line.lines, inputLine, printLine)) {
        return usageError(err, "--lines takes INPUT,PRINT: two line numbers from 1 to 65529");
    }
    const std::string& in = line.words[1];
    const std::string outName =
        line.words.size() > 2 ? line.words[2] : withExtension(in, target->extension);
    // The screen as the editor holds it after reading IN at start.
    resetProgramState();
    LoadedScreen loaded;
    // As the editor's view shows a taller document when it opens it: rows 0 to 24.
    if (!loadInput(in, loaded, err, "taller than the screen; the source is made from rows 0-24"))
        return toolFailed;
    // The loaded cells and colour go into the globals before mostFrequentCell is called, as it
    // takes no argument; the blank Cell it gives must in turn be set before blankCell() is read
    // for source below.
    workScreenCopy = loaded.cells;
    editorState.inputFieldColor = loaded.inputFieldColor;
    setBlankCell(mostFrequentCell());

    // Holds a pointer to workScreenCopy, not the cells themselves, so that global must stay
    // unchanged until writeSourceFiles returns.
    GeneratorInput source{&workScreenCopy, editorState.inputFieldColor, blankCell(), 0, outName};
    const SourceResult result =
        writeSourceFiles(*target, source, [&](const SourceTarget&, GeneratorInput& options) {
            // The options come from the command line, checked above, so the callback fills them in
            // and asks the user nothing.
            options.inputLine = inputLine;
            options.printLine = printLine;
            options.dbaseDialect = dialect;
            return true;
        });
    // At most one of these two calls prints: this one speaks only when the source was written, and
    // reportSource is silent then.
    reportLinesUsed(result, outName, err);
    return reportSource(result, err);
}

// Writes text to out; false (and the reason said) when it does not all arrive.
bool writeOutput(const std::string& text, std::FILE* out, std::FILE* err) {
    // A short fwrite need not set errno. Without this reset, a value left by some earlier call
    // could be given as the reason; with it, writeReason falls back to its general text.
    errno = 0;
    // fwrite may only have filled the stream's buffer, so the flush is part of the test: on a full
    // disk the failure may first show there.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        say(err, "cannot write standard output: " + writeReason(errno));
        return false;
    }
    return true;
}

// Any other word, the empty text included, gives byDefault; an unknown word raises no error here.
ColorChoice colorChoice(const std::string& word) {
    if (word == "auto") return ColorChoice::autoChoice;
    if (word == "always") return ColorChoice::always;
    if (word == "never") return ColorChoice::never;
    return ColorChoice::byDefault;
}

int show(const std::string& in, const std::string& color, std::FILE* out, std::FILE* err) {
    LoadedDocument loaded;
    if (!loadDocument(in, loaded, err)) return toolFailed;
    // Every row, and never fewer than a screen's, as the editor opens it.
    if (loaded.document.rows() < screenRows) loaded.document.resize(screenRows, 0x0720);
    const char* termType = std::getenv("TERM");
    // The terminal test is made on the stream passed in, not on descriptor 1, so it fits wherever
    // the caller sends the text. TERM and NO_COLOR may be unset and are then passed as null
    // pointers.
    if (!showInColor(colorChoice(color), std::getenv("NO_COLOR"), termType,
                     ::isatty(::fileno(out)) != 0)) {
        return writeOutput(plainScreenText(loaded.document), out, err) ? 0 : toolFailed;
    }
    const char* colorTerm = std::getenv("COLORTERM");
    // Direct colour needs one of these two exact spellings; unset or any other value, "TrueColor"
    // included, leaves it off.
    const bool directColor = colorTerm != nullptr && (std::strcmp(colorTerm, "truecolor") == 0 ||
                                                      std::strcmp(colorTerm, "24bit") == 0);
    const std::string text =
        screenForTerminal(loaded.document, termType != nullptr ? termType : "", directColor);
    return writeOutput(text, out, err) ? 0 : toolFailed;
}

}  // namespace

// The words are indexed without a check of their number, so whoever builds the CommandLine must
// supply two for export and generate and one for show. Help and version are results and go to out;
// a usage error goes to err.
int runCommandTool(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.kind) {
        case CommandLine::Kind::help:
            return writeOutput(helpText(), out, err) ? 0 : toolFailed;
        case CommandLine::Kind::version:
            return writeOutput(versionText(), out, err) ? 0 : toolFailed;
        case CommandLine::Kind::usageError:
            return usageError(err, line.error);
        case CommandLine::Kind::exportScreen:
            return exportScreen(line.words[0], line.words[1], err);
        case CommandLine::Kind::generate:
            return generate(line, err);
        case CommandLine::Kind::show:
            return show(line.words[0], line.color, out, err);
        // Editing is not done here: the caller must start the editor itself, and a line of this
        // kind that gets here returns toolUsageError without a message.
        case CommandLine::Kind::edit:
            break;
    }
    return toolUsageError;
}
