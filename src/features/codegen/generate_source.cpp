/*
 * Drives one source generation from file creation to the final result. writeSourceFiles opens the
 * output, lets the caller's options complete the input, runs the language's input and print
 * writers from languageTable, and then commits. dBASE uses two files that are finished as a pair;
 * the other languages put both parts into one file, input first. Failures are gathered in a
 * SourceResult, with errno cleared before each step so that an old value is not reported.
 */
#include "features/codegen/generate_source.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "features/codegen/basic_generator.h"
#include "features/codegen/c_generator.h"
#include "features/codegen/curses_generator.h"
#include "features/codegen/dbase_generator.h"
#include "features/codegen/dbase_names.h"
#include "features/codegen/generator_input.h"
#include "features/codegen/pascal_generator.h"
#include "features/codegen/python_generator.h"
#include "features/files/paired_output.h"
#include "features/files/safe_output.h"

namespace {

using PartWriter = bool (*)(std::FILE* out, const GeneratorInput& in);

// What each language writes.
struct Language {
    TargetLanguage language;
    PartWriter input;
    PartWriter print;
};

constexpr Language languageTable[] = {
    {TargetLanguage::c, writeCInput, writeCPrint},
    {TargetLanguage::dbase, writeDbaseInput, writeDbasePrint},
    {TargetLanguage::basic, writeBasicInput, writeBasicPrint},
    {TargetLanguage::pascal, writePascalInput, writePascalPrint},
    {TargetLanguage::curses, writeCursesInput, writeCursesPrint},
    {TargetLanguage::python, writePythonInput, writePythonPrint},
};

// A language without a row gets the first one, C, so that row has to stay at the top of the table.
const Language& languageFor(TargetLanguage wanted) {
    for (const Language& language : languageTable) {
        if (language.language == wanted) return language;
    }
    return languageTable[0];
}

SourceResult failure(SourceResult::Status status, const std::string& name, int error = 0) {
    return {status, name, error, {}};
}

bool create(SafeOutput& out, const std::string& name, SourceResult& result) {
    errno = 0;
    if (out.open(name)) return true;
    result = failure(SourceResult::Status::cantCreate, name, errno);
    return false;
}

// Notes in result that fileName could not be written, for the reason error.
void noteWriteError(const std::string& fileName, int error, SourceResult& result) {
    // The first failure sets the status, name and error; later ones only add their names, which
    // keeps name equal to the first entry of failedNames.
    if (result.failedNames.empty()) {
        result.status = SourceResult::Status::writeError;
        result.name = fileName;
        result.error = error;
    }
    result.failedNames.push_back(fileName);
}

// Replaces the file with what was written.
void finish(SafeOutput& out, int writeFailure, const std::string& fileName, SourceResult& result) {
    // An errno kept from the writing goes before the one from the commit, as it lies nearer to the
    // cause.
    errno = 0;
    if (out.commit() == SafeOutput::Result::ok) return;
    noteWriteError(fileName, writeFailure != 0 ? writeFailure : errno, result);
}

// The dBASE pair: a program that calls the other is only of use beside it, so both are
// replaced or neither.
void finishPair(SafeOutput& input, int inputFailure, const std::string& inputName,
                SafeOutput& output, int outputFailure, const std::string& outputName,
                SourceResult& result) {
    if (inputFailure != 0) input.markFailed();
    if (outputFailure != 0) output.markFailed();
    const PairOutcome outcome = commitBoth(input, output);
    // The two outcomes are looked at separately, so both names can be listed; the input program's
    // comes first and then also supplies name and error.
    if (outcome.firstFailed) {
        noteWriteError(inputName, inputFailure != 0 ? inputFailure : outcome.firstError, result);
    }
    if (outcome.secondFailed) {
        noteWriteError(outputName, outputFailure != 0 ? outputFailure : outcome.secondError,
                       result);
    }
}

// Nothing was generated: a new file stays, empty; an existing one keeps what it held.
void finishUngenerated(SafeOutput& out, const std::string& fileName, SourceResult& result) {
    if (out.replacesFile()) {
        out.abandon();
    } else {
        finish(out, 0, fileName, result);
    }
}

// Writes one part; returns the errno of a failed write, or 0.
template <typename Writer>
int writePart(const Writer& writer, SafeOutput& out) {
    // A failed write that sets no errno returns 0 as well, so 0 alone does not mean success; the
    // failure itself is passed on through markFailed.
    errno = 0;
    if (writer(out.stream())) return 0;
    out.markFailed();
    return errno;
}

}  // namespace

SourceResult writeSourceFiles(const SourceTarget& target, GeneratorInput in,
                              const SourceOptions& options) {
    SourceResult result;
    const Language& language = languageFor(target.language);
    const bool dbase = target.language == TargetLanguage::dbase;
    const std::string name = in.fileName;
    const DbaseFileNames dbaseNames = dbaseFileNames(name);
    const std::string inputName = dbase ? dbaseNames.input : name;
    const std::string printName = dbase ? dbaseNames.output : name;

    SafeOutput inputFile;
    SafeOutput printFile;
    if (!create(inputFile, inputName, result)) return result;
    if (dbase && !create(printFile, printName, result)) return result;
    // Outside dBASE both parts go to the one stream, so the order of the two writePart calls below
    // is the order in the file.
    SafeOutput& printOut = dbase ? printFile : inputFile;

    // The options and basicProgram see the name of the input part; for dBASE that is the "i" name,
    // not the one the caller passed.
    in.fileName = inputName;
    const bool known = options(target, in);
    if (dbase && !known) {
        result.status = SourceResult::Status::unknownDialect;
        finishUngenerated(inputFile, inputName, result);
        finishUngenerated(printFile, printName, result);
        return result;
    }
    // BASIC's two subroutines are worked out once, for their line numbers and both parts.
    const bool basic = target.language == TargetLanguage::basic;
    const BasicProgram program = basic ? basicProgram(in) : BasicProgram{};
    if (basic) {
        // This check comes before either part is written, so a program whose line numbers do not
        // fit gets no source text at all.
        if (!program.fits) return failure(SourceResult::Status::lineNumbersPast, name);
        result.inputLine = program.inputStart;
        result.printLine = program.printStart;
        result.linesMoved = program.printStart != in.printLine;
    }
    // writer, input and fileName are captured by value because they are parameters of the outer
    // lambda and end when it returns. The rest is captured by reference, so the returned writer
    // must not outlive this function.
    auto part = [&](PartWriter writer, std::string fileName, bool input) {
        return [&, writer, input, fileName](std::FILE* out) {
            if (basic) return input ? writeBasicInput(out, program) : writeBasicPrint(out, program);
            // Each part works on its own copy, so the print part can carry another file name
            // without changing in.
            GeneratorInput named = in;
            named.fileName = fileName;
            return writer(out, named);
        };
    };
    int inputFailure = 0;
    // Colour 0 means no input part. inputFailure then stays 0, and for dBASE the input file is
    // still finished with its partner, though nothing was written to it.
    if (in.inputFieldColor != 0)
        inputFailure = writePart(part(language.input, inputName, true), inputFile);
    const int printFailure = writePart(part(language.print, printName, false), printOut);
    if (dbase) {
        finishPair(inputFile, inputFailure, inputName, printFile, printFailure, printName, result);
    } else {
        // With one file there is one errno to report, and the input part's goes first because it
        // was written first.
        finish(inputFile, inputFailure != 0 ? inputFailure : printFailure, name, result);
    }
    return result;
}
