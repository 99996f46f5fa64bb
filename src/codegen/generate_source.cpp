/*
 * Turns the work screen into source text in the language picked by a menu character. The output
 * files are opened first, then questions are asked where the language needs them, then the input
 * and print writers run, and a commit ends each file. dBASE gets two files, while the other
 * languages put both parts into one. A writer's failure is noted on its output and left for the
 * commit to deal with.
 */
#include "codegen/generate_source.h"

#include <cstdio>
#include <string>

#include "codegen/basic_generator.h"
#include "codegen/c_generator.h"
#include "codegen/dbase_generator.h"
#include "codegen/dbase_names.h"
#include "codegen/generator_dialogs.h"
#include "codegen/generator_input.h"
#include "codegen/generator_settings.h"
#include "codegen/pascal_generator.h"
#include "console/display_helpers.h"
#include "editor/editor_state.h"
#include "editor/work_screen.h"
#include "files/safe_output.h"

namespace {

using PartWriter = bool (*)(std::FILE* out, const GeneratorInput& in);

// What each menu choice writes.
struct Language {
    // The menu character, '1' to '4', not the number; any other value finds no entry and generates
    // nothing.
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
};

const Language* languageFor(int choice) {
    for (const Language& language : languageTable) {
        if (language.choice == choice) return &language;
    }
    return nullptr;
}

bool create(SafeOutput& out, const std::string& name) {
    if (out.open(name)) return true;
    showStatusMessage(name.c_str(), "CAN'T CREATE ");
    return false;
}

// Replaces the file with what was written, or reports the failure once and leaves the
// file as it was. The report names fileName, also for the two dBASE programs.
void finish(SafeOutput& out) {
    if (out.commit() != SafeOutput::Result::ok) reportWriteError();
}

// Nothing was generated: a new file stays, empty; an existing one keeps what it held.
void finishUngenerated(SafeOutput& out) {
    if (out.replacesFile()) {
        out.abandon();
    } else {
        finish(out);
    }
}

// Sets the name for this part first, because the two dBASE parts share one input record but carry
// different file names.
void writePart(PartWriter writer, SafeOutput& out, GeneratorInput& in, const std::string& name) {
    in.fileName = name;
    if (!writer(out.stream(), in)) out.markFailed();
}

}  // namespace

void generateSource(int choice) {
    const Language* language = languageFor(choice);
    if (language == nullptr) return;
    const bool dbase = language->code == languages::dbase;
    const std::string name = editorState.fileName;
    const DbaseFileNames dbaseNames = dbaseFileNames(name);
    const std::string inputName = dbase ? dbaseNames.input : name;
    const std::string printName = dbase ? dbaseNames.output : name;

    SafeOutput inputFile;
    SafeOutput printFile;
    if (!create(inputFile, inputName)) return;
    // Both dBASE files must open before any question is asked, so a name that can't be created
    // ends the work early.
    if (dbase && !create(printFile, printName)) return;
    // Outside dBASE this is the input file itself, so the print part follows the input part there
    // and printFile is never opened.
    SafeOutput& printOut = dbase ? printFile : inputFile;

    // Answers from an earlier generation must not carry over into this one.
    resetGeneratorSettings();
    GeneratorInput in{&workScreenCopy, editorState.inputFieldColor, blankCell(), 0, inputName};
    if (language->code == languages::basic) {
        askBasicLineNumbers();
        // Checked only after the question, since the answer decides the numbering being tested.
        if (!basicLineNumbersFit(in)) {
            showStatusMessage(name.c_str(), "LINE NUMBERS PAST 65529 IN ");
            return;
        }
    }
    if (dbase) {
        const bool known = askDbaseDialect();
        in.dbaseDialect = generatorSettings.dbaseDialect;
        if (!known) {
            finishUngenerated(inputFile);
            finishUngenerated(printFile);
            return;
        }
    }
    // Colour 0 means no input-field colour is set, so there are no fields to write and only the
    // print part runs.
    if (in.inputFieldColor != 0) writePart(language->input, inputFile, in, inputName);
    writePart(language->print, printOut, in, printName);
    finish(inputFile);
    if (dbase) finish(printFile);
}
