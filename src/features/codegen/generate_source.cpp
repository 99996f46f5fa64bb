#include "features/codegen/generate_source.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "features/codegen/basic_generator.h"
#include "features/codegen/c_generator.h"
#include "features/codegen/curses_generator.h"
#include "features/codegen/dbase_generator.h"
#include "features/codegen/dbase_names.h"
#include "features/codegen/generator_dialogs.h"
#include "features/codegen/generator_input.h"
#include "features/codegen/generator_settings.h"
#include "features/codegen/pascal_generator.h"
#include "features/files/paired_output.h"
#include "features/files/safe_output.h"
#include "model/display_helpers.h"
#include "model/editor_state.h"
#include "model/work_screen.h"

namespace {

using PartWriter = bool (*)(std::FILE* out, const GeneratorInput& in);

// What each menu choice writes.
struct Language {
    int choice;
    int code;
    PartWriter input;
    PartWriter print;
};

constexpr Language languageTable[] = {
    {'1', languages::c, writeCInput, writeCPrint},
    {'2', languages::dbase, writeDbaseInput, writeDbasePrint},
    {'3', languages::basic, writeBasicInput, writeBasicPrint},
    {'4', languages::pascal, writePascalInput, writePascalPrint},
    {'5', languages::curses, writeCursesInput, writeCursesPrint},
};

// The command line's names; a new target is one more row.
constexpr SourceTarget targetTable[] = {
    {"basic", '3', "BAS", 0},        {"c", '1', "C", 0},
    {"dbase2", '2', "PRG", '2'},     {"dbase3", '2', "PRG", '3'},
    {"dbase3plus", '2', "PRG", '4'}, {"pascal", '4', "PAS", 0},
    {"curses", '5', "c", 0},
};

const Language* languageFor(int choice) {
    for (const Language& language : languageTable) {
        if (language.choice == choice) return &language;
    }
    return nullptr;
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
    if (result.failedNames.empty()) {
        result.status = SourceResult::Status::writeError;
        result.name = fileName;
        result.error = error;
    }
    result.failedNames.push_back(fileName);
}

// Replaces the file with what was written.
void finish(SafeOutput& out, int writeFailure, const std::string& fileName, SourceResult& result) {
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
int writePart(PartWriter writer, SafeOutput& out, GeneratorInput& in, const std::string& name) {
    in.fileName = name;
    errno = 0;
    if (writer(out.stream(), in)) return 0;
    out.markFailed();
    return errno;
}

}  // namespace

SourceResult writeSourceFiles(int choice, GeneratorInput in, const SourceOptions& options) {
    SourceResult result;
    const Language* language = languageFor(choice);
    if (language == nullptr) return result;
    const bool dbase = language->code == languages::dbase;
    const std::string name = in.fileName;
    const DbaseFileNames dbaseNames = dbaseFileNames(name);
    const std::string inputName = dbase ? dbaseNames.input : name;
    const std::string printName = dbase ? dbaseNames.output : name;

    SafeOutput inputFile;
    SafeOutput printFile;
    if (!create(inputFile, inputName, result)) return result;
    if (dbase && !create(printFile, printName, result)) return result;
    SafeOutput& printOut = dbase ? printFile : inputFile;

    resetGeneratorSettings();
    in.fileName = inputName;
    const bool known = options(language->code, in);
    if (language->code == languages::basic && !basicLineNumbersFit(in)) {
        return failure(SourceResult::Status::lineNumbersPast, name);
    }
    if (dbase) {
        in.dbaseDialect = generatorSettings.dbaseDialect;
        if (!known) {
            result.status = SourceResult::Status::unknownDialect;
            finishUngenerated(inputFile, inputName, result);
            finishUngenerated(printFile, printName, result);
            return result;
        }
    }
    int inputFailure = 0;
    if (in.inputFieldColor != 0)
        inputFailure = writePart(language->input, inputFile, in, inputName);
    const int printFailure = writePart(language->print, printOut, in, printName);
    if (dbase) {
        finishPair(inputFile, inputFailure, inputName, printFile, printFailure, printName, result);
    } else {
        finish(inputFile, inputFailure != 0 ? inputFailure : printFailure, name, result);
    }
    return result;
}

void generateSource(int choice) {
    GeneratorInput in{&workScreenCopy, editorState.inputFieldColor, blankCell(), 0,
                      editorState.fileName};
    const SourceResult result =
        writeSourceFiles(choice, in, [](int language, GeneratorInput& options) {
            if (language == languages::basic) {
                const BasicStartLines start = askBasicLineNumbers();
                options.inputLine = start.inputLine;
                options.printLine = start.printLine;
            }
            if (language == languages::dbase) return askDbaseDialect();
            return true;
        });
    switch (result.status) {
        case SourceResult::Status::cantCreate:
            showStatusMessage(result.name.c_str(), "CAN'T CREATE ");
            break;
        case SourceResult::Status::writeError:
            // Each file by its own name: the dBASE programs are not called fileName.
            for (const std::string& failed : result.failedNames) {
                showStatusMessage(failed.c_str(), "WRITE ERROR TO ");
            }
            break;
        case SourceResult::Status::lineNumbersPast:
            showStatusMessage(result.name.c_str(), "LINE NUMBERS PAST 65529 IN ");
            break;
        case SourceResult::Status::written:
        case SourceResult::Status::unknownDialect:
            break;
    }
}

std::span<const SourceTarget> sourceTargets() {
    return targetTable;
}

const SourceTarget* sourceTargetNamed(std::string_view name) {
    for (const SourceTarget& target : targetTable) {
        if (target.name == name) return &target;
    }
    return nullptr;
}
