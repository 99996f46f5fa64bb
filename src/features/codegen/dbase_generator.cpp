/*
 * Writes two dBASE programs line by line through a SourceWriter: one that reads the fields with
 * GET and READ, and one that draws the rest with SAY. Both branch on the dialect, since dBASE II
 * gets neither colour commands nor the test for an undefined variable. The output program sets a
 * colour, clears, fills with the blank character and then draws the runs, each step painting over
 * the one before. Write errors are not looked at per line; both functions return the writer's ok()
 * at the end.
 */
#include "features/codegen/dbase_generator.h"

#include <string>
#include <vector>

#include "features/codegen/dbase_names.h"
#include "features/codegen/dbase_text.h"
#include "features/codegen/dbase_variables.h"
#include "features/codegen/target_names.h"
#include "features/codegen/target_output.h"

namespace {

// The longest `@ ... SAY` line that writeRun builds by adding characters, command and quotes
// included.
constexpr std::size_t lineWidth = 79;

bool isDbaseTwo(const GeneratorInput& in) {
    return in.dbaseDialect == '2';
}
bool isDbaseThreePlus(const GeneratorInput& in) {
    return in.dbaseDialect == '4';
}

std::string num(int value) {
    return std::to_string(value);
}

// The other program's DO name, for the comments.
std::string otherProgram(const GeneratorInput& in, char letter) {
    return commentSafeName(dbaseDoName(dbaseMarkedName(in.fileName, letter)));
}

// III+ shows a status bar and the scoreboard over rows 0 and 22 to 24 unless told not to.
void writeScreenSettings(SourceWriter& w, const GeneratorInput& in) {
    if (!isDbaseThreePlus(in)) return;
    w.line("SET STATUS OFF");
    w.line("SET SCOREBOARD OFF");
}

// `@ row,col SAY` lines for a run, each within lineWidth; code 0 is drawn as a blank,
// which it looks like.
void writeRun(SourceWriter& w, const DisplayRun& run) {
    // Works on a copy, as the caller's run is const and code 0 has to be replaced before quoting.
    std::vector<std::uint8_t> text = run.text;
    for (std::uint8_t& c : text)
        if (c == 0) c = ' ';
    std::size_t start = 0;
    while (start < text.size()) {
        std::string at =
            "@ " + num(run.row) + "," + num(run.col + static_cast<int>(start)) + " SAY ";
        // Each line takes one character before any width test, so the outer loop moves on even if
        // that one alone were too wide.
        std::size_t end = start + 1;
        std::string expression = dbaseExpression({text.begin() + start, text.begin() + end});
        while (end < text.size()) {
            // The expression is built anew for each added character, because one more quote or
            // control byte can change the quoting of the whole piece. A run of 70 letters at row
            // 5, column 10 has an 11-character prefix and two quotes, so 66 letters fit; the other
            // 4 follow at column 76.
            std::string longer = dbaseExpression({text.begin() + start, text.begin() + end + 1});
            if (at.size() + longer.size() > lineWidth) break;
            expression = longer;
            ++end;
        }
        w.line(at + expression);
        start = end;
    }
}

// After ERASE or CLEAR, which clear with spaces, every row is drawn in the blank
// character when it is not a space (code 0 is drawn as the blank it looks like).
void writeBlankFill(SourceWriter& w, const GeneratorInput& in) {
    const std::uint8_t c = cellChar(in.blank);
    if (c == ' ' || c == 0) return;
    w.line("* the blank character in every cell");
    // Each row goes through writeRun, so it is split at the line width like any other text.
    for (int row = 0; row < screenRows; ++row)
        writeRun(w, {row, 0, cellAttr(in.blank), std::vector<std::uint8_t>(screenCols, c)});
}

}  // namespace

bool writeDbaseInput(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    // names[i] belongs to fields[i]; the loops below rely on the two lists having the same order.
    std::vector<std::string> names = dbaseVariableNames(fields);
    w.line("* " + commentSafeName(in.fileName));
    w.line("* Shows and reads the input fields of a screen designed in Kelvastrum");
    w.line("* (DO " + otherProgram(in, 'o') + " draws the screen).");
    if (isDbaseTwo(in)) {
        w.line("* The STORE lines make every field variable blank; drop them to keep");
        w.line("* the values the calling program stored.");
    } else {
        w.line("* A field variable the calling program has not made is made here,");
        w.line("* public and blank, as long as its field.");
    }
    w.line("SET TALK OFF");
    writeScreenSettings(w, in);
    if (isDbaseTwo(in)) {
        // dBASE II shows GET fields between colons, over the cells beside them.
        w.line("SET COLON OFF");
        // The number of spaces stored sets how many characters the GET will accept.
        for (std::size_t i = 0; i < fields.size(); ++i)
            w.line("STORE \"" + std::string(static_cast<std::size_t>(fields[i].length), ' ') +
                   "\" TO " + names[i]);
    } else {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The "U" test leaves a variable the caller has already filled as it is. PUBLIC comes
            // before STORE because a variable first made by STORE would be private and released at
            // RETURN.
            w.line("IF TYPE(\"" + names[i] + "\") = \"U\"");
            w.line("   PUBLIC " + names[i]);
            w.line("   STORE SPACE(" + num(fields[i].length) + ") TO " + names[i]);
            w.line("ENDIF");
        }
        // The first colour is for ordinary text, the second is the one in which GET shows its
        // fields.
        w.line("SET COLOR TO " + dbaseColor(cellAttr(in.blank)) + "," +
               dbaseColor(in.inputFieldColor & 0xFF));
    }
    // The GETs only show and queue the fields; the single READ after them lets the user move
    // through them all.
    for (std::size_t i = 0; i < fields.size(); ++i)
        w.line("@ " + num(fields[i].row) + "," + num(fields[i].col) + " GET " + names[i]);
    w.line("READ");
    // SET COLOR TO with no value goes back to the default colours.
    if (!isDbaseTwo(in)) w.line("SET COLOR TO");
    w.line("RETURN");
    return w.ok();
}

bool writeDbasePrint(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    w.line("* " + commentSafeName(in.fileName));
    if (isDbaseTwo(in)) {
        w.line("* Draws a screen designed in Kelvastrum; dBASE II has no colours, so");
        w.line("* the text is drawn in the standard colour.");
    } else {
        w.line("* Draws a screen designed in Kelvastrum.");
    }
    if (in.inputFieldColor != 0)
        w.line("* DO " + otherProgram(in, 'i') + " then shows and reads its input fields.");
    writeScreenSettings(w, in);
    std::vector<DisplayRun> runs = scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank);
    if (isDbaseTwo(in)) {
        w.line("ERASE");
        writeBlankFill(w, in);
        for (const DisplayRun& run : runs) writeRun(w, run);
    } else {
        // current is the colour the generated program has set at this point. It starts as the
        // blank's, so CLEAR and the blank fill come out in that colour.
        int current = cellAttr(in.blank);
        w.line("SET COLOR TO " + dbaseColor(current));
        w.line("CLEAR");
        writeBlankFill(w, in);
        for (const DisplayRun& run : runs) {
            // A command is written only when the colour changes: after a blank of 0x07, runs of
            // 0x1F, 0x1F and 0x4F give one W+/B and one W+/R.
            if (run.attribute != current) w.line("SET COLOR TO " + dbaseColor(run.attribute));
            current = run.attribute;
            writeRun(w, run);
        }
        w.line("SET COLOR TO");
    }
    w.line("RETURN");
    return w.ok();
}
