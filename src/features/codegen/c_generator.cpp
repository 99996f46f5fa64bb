#include "features/codegen/c_generator.h"

#include <string>
#include <vector>

#include "features/codegen/c_names.h"
#include "features/codegen/target_names.h"
#include "features/codegen/target_output.h"
#include "features/codegen/target_runs.h"

namespace {

// A line of the print routine holds at most this many characters of string literal, so
// that no line passes 79 columns (the tab counted as 8).
constexpr std::size_t literalWidth = 51;

std::string hex2(int value) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[(value >> 4) & 15] + digits[value & 15];
}

std::string octal(std::uint8_t byte) {
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
}

// The source form of each character in a string literal. Controls and DEL take a
// three-digit octal escape (so a following digit is never swallowed, and 0x1A, which
// ends a file for DOS tools, never stands raw); a '?' after a '?' is escaped so that no
// trigraph can form; code 0 is drawn as a blank, which it looks like.
std::vector<std::string> literalTokens(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> tokens;
    std::uint8_t previous = 0;
    for (std::uint8_t c : text) {
        if (c == 0) c = ' ';
        if (c == '"' || c == '\\')
            tokens.push_back({'\\', static_cast<char>(c)});
        else if (c < 0x20 || c == 0x7F || (c == '?' && previous == '?'))
            tokens.push_back(octal(c));
        else
            tokens.push_back(std::string(1, static_cast<char>(c)));
        previous = c;
    }
    return tokens;
}

void writeHeading(SourceWriter& w, const GeneratorInput& in, const CNames& names) {
    w.line("/* " + commentSafeName(in.fileName));
    if (in.inputFieldColor != 0) {
        w.line(" * A screen designed in Kelvastrum: " + names.print + "() draws it and " +
               names.input + "()");
        w.line(" * shows and reads its input fields; main() runs both.");
    } else {
        w.line(" * A screen designed in Kelvastrum: " + names.print + "() draws it; main()");
        w.line(" * draws it and waits for a key.");
    }
    w.line(" * Needs these PCIO routines: scr_setup, scr_clr, scr_rowcol, scr_aputs");
    w.line(" * and scr_ci, and the byte variable scr_attr.");
    w.line(" */");
    w.blank();
    w.line("extern char scr_attr;");
    w.blank();
}

void writeShowRoutine(SourceWriter& w, const GeneratorInput& in, const CNames& names) {
    std::string attr = hex2(in.inputFieldColor & 0xFF);
    w.line("/* Shows text in a field of len cells, padded with blanks. */");
    w.line(names.show + "(row, col, text, len)");
    w.line("int row, col, len;");
    w.line("char *text;");
    w.line("{");
    w.line("\tchar cell[2];");
    w.line("\tint i;");
    w.blank();
    w.line("\tif (row == 24 && col + len == 80)");
    w.line("\t\tlen--;\t/* writing the last cell would scroll the screen */");
    w.line("\tcell[1] = 0;");
    w.line("\tscr_rowcol(row, col);");
    w.line("\tfor (i = 0; i < len; i++) {");
    w.line("\t\tcell[0] = *text ? *text++ : ' ';");
    w.line("\t\tscr_aputs(cell, " + attr + ");");
    w.line("\t}");
    w.line("}");
    w.blank();
}

void writeReadRoutine(SourceWriter& w, const CNames& names) {
    w.line("/* Reads a field of at most len characters; Backspace erases, Enter ends. */");
    w.line(names.read + "(row, col, text, len)");
    w.line("int row, col, len;");
    w.line("char *text;");
    w.line("{");
    w.line("\tint n, key;");
    w.blank();
    w.line("\tfor (n = 0; text[n]; n++)");
    w.line("\t\t;");
    w.line("\tfor (;;) {");
    w.line("\t\t" + names.show + "(row, col, text, len);");
    w.line("\t\tscr_rowcol(row, col + (n < len ? n : len - 1));");
    w.line("\t\tkey = scr_ci();");
    w.line("\t\tif (key == 13)");
    w.line("\t\t\treturn;");
    w.line("\t\tif (key == 8 && n > 0)");
    w.line("\t\t\ttext[--n] = 0;");
    w.line("\t\telse if (key >= 32 && key < 127 && n < len) {");
    w.line("\t\t\ttext[n++] = key;");
    w.line("\t\t\ttext[n] = 0;");
    w.line("\t\t}");
    w.line("\t}");
    w.line("}");
    w.blank();
}

std::string fieldCall(const std::string& routine, const InputField& field,
                      const std::string& name) {
    return "\t" + routine + "(" + std::to_string(field.row) + ", " + std::to_string(field.col) +
           ", " + name + ", " + std::to_string(field.length) + ");";
}

// The cells scr_aputs cannot draw: a line feed (it starts a new line) and the last cell
// of the screen (writing it scrolls the screen).
bool drawable(int row, int col, std::uint8_t c) {
    return c != 0x0A && !(row == screenRows - 1 && col == screenCols - 1);
}

void writeSkipped(SourceWriter& w, const SkippedCell& cell) {
    std::string where = hex2(cell.character) + " at row " + std::to_string(cell.row) + ", col " +
                        std::to_string(cell.col);
    if (cell.character == 0x0A && !(cell.row == screenRows - 1 && cell.col == screenCols - 1))
        w.line("\t/* " + where + ": scr_aputs would start a new line */");
    else
        w.line("\t/* " + where + ": writing the last cell would scroll */");
}

// Where scr_aputs leaves the cursor, so that a piece that starts there needs no
// scr_rowcol: after the last character written, or at the start of the next row after
// column 79. Unknown (row -1) until the first piece is placed.
struct Cursor {
    int row = -1;
    int col = 0;
    void after(const RunPiece& piece) {
        row = piece.row;
        col = piece.col + static_cast<int>(piece.text.size());
        if (col == screenCols) {
            ++row;
            col = 0;
        }
    }
    bool at(const RunPiece& piece) const { return row == piece.row && col == piece.col; }
};

void writeRun(SourceWriter& w, const DisplayRun& run, Cursor& cursor) {
    std::vector<SkippedCell> skipped;
    std::vector<RunPiece> pieces = splitRun(run, drawable, skipped);
    std::string attr = hex2(run.attribute);
    for (const RunPiece& piece : pieces) {
        if (!cursor.at(piece))
            w.line("\tscr_rowcol(" + std::to_string(piece.row) + ", " + std::to_string(piece.col) +
                   ");");
        for (const auto& group : groupTokens(literalTokens(piece.text), literalWidth)) {
            std::string literal;
            for (const std::string& token : group) literal += token;
            w.line("\tscr_aputs(\"" + literal + "\", " + attr + ");");
        }
        cursor.after(piece);
    }
    for (const SkippedCell& cell : skipped) writeSkipped(w, cell);
}

// The blank character, when it is not a space (which scr_clr gives) or code 0 (drawn as
// the blank it looks like), and scr_aputs can write it.
bool fillsBlank(const GeneratorInput& in) {
    const std::uint8_t c = cellChar(in.blank);
    return c != ' ' && c != 0 && drawable(0, 0, c);
}

// Fills the screen with the blank character after scr_clr: 24 rows of 80 and 79 on the
// last row, since writing the last cell would scroll; scr_clr left that one a space.
void writeBlankFill(SourceWriter& w, const GeneratorInput& in) {
    const std::string attr = hex2(cellAttr(in.blank));
    w.line("\t/* the blank character everywhere but in the last cell, which");
    w.line("\t * scr_aputs cannot write without scrolling */");
    w.line("\tfor (i = 0; i < 80; i++)");
    w.line("\t\tblank[i] = '" + octal(cellChar(in.blank)) + "';");
    w.line("\tblank[80] = 0;");
    w.line("\tscr_rowcol(0, 0);");
    w.line("\tfor (i = 0; i < 24; i++)");
    w.line("\t\tscr_aputs(blank, " + attr + ");");
    w.line("\tblank[79] = 0;");
    w.line("\tscr_aputs(blank, " + attr + ");");
}

}  // namespace

bool writeCInput(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    CNames names = makeCNames(in.fileName, fields);
    writeHeading(w, in, names);
    w.line("/* Input part: the field variables, and " + names.input + "(), which shows every");
    w.line(" * field and then reads each in turn. */");
    for (std::size_t i = 0; i < fields.size(); ++i)
        w.line("char " + names.fields[i] + "[" + std::to_string(fields[i].length + 1) + "];");
    if (!fields.empty()) w.blank();
    writeShowRoutine(w, in, names);
    writeReadRoutine(w, names);
    w.line(names.input + "()");
    w.line("{");
    for (std::size_t i = 0; i < fields.size(); ++i)
        w.line(fieldCall(names.show, fields[i], names.fields[i]));
    for (std::size_t i = 0; i < fields.size(); ++i)
        w.line(fieldCall(names.read, fields[i], names.fields[i]));
    w.line("}");
    w.blank();
    return w.ok();
}

bool writeCPrint(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    CNames names = makeCNames(in.fileName, scanInputFields(*in.screen, in.inputFieldColor));
    if (in.inputFieldColor == 0) writeHeading(w, in, names);
    w.line("/* Print part: " + names.print + "() draws every character of the screen outside");
    w.line(" * the input fields. */");
    w.line(names.print + "()");
    w.line("{");
    Cursor cursor;
    for (const DisplayRun& run : scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank))
        writeRun(w, run, cursor);
    w.line("}");
    w.blank();
    w.line("main()");
    w.line("{");
    if (fillsBlank(in)) {
        w.line("\tchar blank[81];");
        w.line("\tint i;");
        w.blank();
    }
    w.line("\tscr_setup();");
    w.line("\tscr_attr = " + hex2(cellAttr(in.blank)) + ";");
    w.line("\tscr_clr();");
    if (fillsBlank(in)) writeBlankFill(w, in);
    w.line("\t" + names.print + "();");
    if (in.inputFieldColor != 0)
        w.line("\t" + names.input + "();");
    else
        w.line("\tscr_ci();\t/* wait for a key */");
    w.line("}");
    return w.ok();
}
