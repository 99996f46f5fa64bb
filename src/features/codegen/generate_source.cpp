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

const Language& languageFor(TargetLanguage wanted) {
    for (const Language& language : languageTable) {
        if (language.language == wanted) return language;
    }
    return languageTable[0];
}

SourceResult failure(SourceResult::Status status, const std::string& name, int error = 0) {
    return {status, name, error};
}

bool create(SafeOutput& out, const std::string& name, SourceResult& result) {
    errno = 0;
    if (out.open(name)) return true;
    result = failure(SourceResult::Status::cantCreate, name, errno);
    return false;
}

// Replaces the file with what was written; a failure is counted in result under
// fileName, also for the two dBASE programs.
void finish(SafeOutput& out, int writeFailure, const std::string& fileName, SourceResult& result) {
    errno = 0;
    if (out.commit() == SafeOutput::Result::ok) return;
    if (result.failedFiles++ > 0) return;
    result.status = SourceResult::Status::writeError;
    result.name = fileName;
    result.error = writeFailure != 0 ? writeFailure : errno;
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
    SafeOutput& printOut = dbase ? printFile : inputFile;

    in.fileName = inputName;
    const bool known = options(target, in);
    if (dbase && !known) {
        result.status = SourceResult::Status::unknownDialect;
        finishUngenerated(inputFile, name, result);
        finishUngenerated(printFile, name, result);
        return result;
    }
    // BASIC's two subroutines are worked out once, for their line numbers and both parts.
    const bool basic = target.language == TargetLanguage::basic;
    const BasicProgram program = basic ? basicProgram(in) : BasicProgram{};
    if (basic) {
        if (!program.fits) return failure(SourceResult::Status::lineNumbersPast, name);
        result.inputLine = program.inputStart;
        result.printLine = program.printStart;
        result.linesMoved = program.printStart != in.printLine;
    }
    auto part = [&](PartWriter writer, std::string fileName, bool input) {
        return [&, writer, input, fileName](std::FILE* out) {
            if (basic) return input ? writeBasicInput(out, program) : writeBasicPrint(out, program);
            GeneratorInput named = in;
            named.fileName = fileName;
            return writer(out, named);
        };
    };
    int inputFailure = 0;
    if (in.inputFieldColor != 0)
        inputFailure = writePart(part(language.input, inputName, true), inputFile);
    const int printFailure = writePart(part(language.print, printName, false), printOut);
    if (dbase) {
        finish(inputFile, inputFailure, name, result);
        finish(printFile, printFailure, name, result);
    } else {
        finish(inputFile, inputFailure != 0 ? inputFailure : printFailure, name, result);
    }
    return result;
}
