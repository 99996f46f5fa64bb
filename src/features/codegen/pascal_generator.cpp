#include "features/codegen/pascal_generator.h"

#include <string>
#include <vector>

#include "features/codegen/pascal_names.h"
#include "features/codegen/target_names.h"
#include "features/codegen/target_output.h"
#include "features/codegen/target_runs.h"

namespace {

// A Write holds at most this many characters of literal, so no line passes 79.
constexpr std::size_t literalWidth = 53;
constexpr int lastRow = screenRows - 1;
constexpr int lastCol = screenCols - 1;

std::string num(int value) {
    return std::to_string(value);
}

// Literals of at most `width` characters that together spell `text`: printable bytes
// (and 0x80-0xFF) stand quoted, with the quote doubled; every other byte is #n, so that
// no control byte (0x1A ends a source file for Turbo Pascal 3.0) stands raw.
std::vector<std::string> pascalLiterals(const std::vector<std::uint8_t>& text, std::size_t width) {
    std::vector<std::string> literals(1);
    bool quoted = false;
    for (std::uint8_t c : text) {
        bool printable = (c >= 0x20 && c < 0x7F) || c >= 0x80;
        std::string token =
            printable ? std::string(c == '\'' ? 2 : 1, static_cast<char>(c)) : "#" + num(c);
        // What appending costs, counting the closing quote the literal will need.
        std::size_t needed = token.size() + (printable ? (quoted ? 1 : 2) : (quoted ? 1 : 0));
        if (literals.back().size() + needed > width) {
            if (quoted) literals.back() += '\'';
            literals.emplace_back();
            quoted = false;
        }
        if (printable != quoted) literals.back() += '\'';
        quoted = printable;
        literals.back() += token;
    }
    if (quoted) literals.back() += '\'';
    return literals;
}

std::string textColor(int attr) {
    return "TextColor(" + num(attr & 0x0F) + ((attr & 0x80) != 0 ? " + Blink" : "") + ");";
}
std::string textBackground(int attr) {
    return "TextBackground(" + num((attr >> 4) & 7) + ");";
}
std::string colorStatement(int attr) {
    return "  " + textColor(attr) + " " + textBackground(attr);
}

void writeHeading(SourceWriter& w, const GeneratorInput& in, const PascalNames& names) {
    w.line("{ " + commentSafeName(in.fileName));
    if (in.inputFieldColor != 0) {
        w.line("  A screen designed in Kelvastrum: " + names.print + " draws it and " +
               names.input);
        w.line("  shows and reads its input fields; the main program runs both.");
    } else {
        w.line("  A screen designed in Kelvastrum: " + names.print + " draws it; the main");
        w.line("  program draws it and waits for a key.");
    }
    w.line("  Turbo Pascal 4.0 and later take it as it is; for Turbo Pascal 3.0");
    w.line("  delete the uses line. }");
    w.line("program " + names.program + ";");
    w.blank();
    w.line("uses Crt; { Turbo Pascal 3.0: delete this line }");
    w.blank();
}

// Shows a field's variable padded to the field's length. A field that ends in the last
// cell of the screen is cleared with ClrEol (which colours that cell without moving the
// cursor) and shows all but its last character, since writing there scrolls.
void writeShowField(SourceWriter& w, const InputField& field, const std::string& name) {
    std::string at = "  GotoXY(" + num(field.col + 1) + ", " + num(field.row + 1) + ");";
    int n = field.length;
    if (field.row == lastRow && field.col + n == screenCols) {
        if (n == 1)
            w.line(at + " ClrEol;");
        else
            w.line(at + " ClrEol; Write(Copy(" + name + ", 1, " + num(n - 1) + "));");
        return;
    }
    w.line(at + " Write(" + name + ", '':" + num(n) + " - Length(" + name + "));");
}

// Reads a field inside a window of the field's size, so that the echo stays within the
// field and the line feed after Enter scrolls only the window, into the work string:
// the field's variable takes it only when something was typed, so Enter keeps the
// value; then shows the field again.
void writeReadField(SourceWriter& w, const InputField& field, const std::string& name,
                    const std::string& typed) {
    w.line("  Window(" + num(field.col + 1) + ", " + num(field.row + 1) + ", " +
           num(field.col + field.length) + ", " + num(field.row + 1) + "); ClrEol; ReadLn(" +
           typed + ");");
    w.line("  Window(1, 1, 80, 25);");
    w.line("  if " + typed + " <> '' then " + name + " := " + typed + ";");
    writeShowField(w, field, name);
}

// Crt's Write takes 7, 8, 10 and 13 for bell, backspace, line feed and return.
bool drawable(int, int, std::uint8_t c) {
    return c != 7 && c != 8 && c != 10 && c != 13;
}

class PrintWriter {
  public:
    explicit PrintWriter(SourceWriter& w) : w_(w) {}
    // Draws a run; `line` is the screen line (1..25) to draw it on.
    void run(const DisplayRun& run, int line);
    // Sets the colour when it differs from the one last set: only the foreground (with
    // blink) or the background when the other stays.
    void color(int attr);
    // After a statement that moves the cursor elsewhere.
    void forgetCursor() { cursorLine_ = 0; }

  private:
    SourceWriter& w_;
    int current_ = -1;
    // Where Write leaves the cursor: after the last character, or at the start of the
    // next line after column 80. 0: not known.
    int cursorLine_ = 0;
    int cursorCol_ = 0;
};

void PrintWriter::color(int attr) {
    if (attr == current_) return;
    if (current_ < 0) {
        w_.line(colorStatement(attr));
    } else {
        std::string statement = " ";
        if ((attr & 0x8F) != (current_ & 0x8F)) statement += " " + textColor(attr);
        if ((attr & 0x70) != (current_ & 0x70)) statement += " " + textBackground(attr);
        w_.line(statement);
    }
    current_ = attr;
}

void PrintWriter::run(const DisplayRun& run, int line) {
    std::vector<SkippedCell> skipped;
    std::vector<RunPiece> pieces = splitRun(run, drawable, skipped);
    if (!pieces.empty()) color(run.attribute);
    for (const RunPiece& piece : pieces) {
        std::vector<std::string> literals = pascalLiterals(piece.text, literalWidth);
        const bool reached = cursorLine_ == line && cursorCol_ == piece.col + 1;
        std::string at = reached ? "" : "  GotoXY(" + num(piece.col + 1) + ", " + num(line) + "); ";
        for (const std::string& literal : literals) {
            w_.line(at.empty() ? "  Write(" + literal + ");" : at + "Write(" + literal + ");");
            at.clear();
        }
        cursorLine_ = line;
        cursorCol_ = piece.col + 1 + static_cast<int>(piece.text.size());
        if (cursorCol_ > screenCols) {
            cursorCol_ = 1;
            cursorLine_ = line < screenRows ? line + 1 : 0;
        }
    }
    for (const SkippedCell& cell : skipped)
        w_.line("  { #" + num(cell.character) + " at column " + num(cell.col + 1) + ", line " +
                num(cell.row + 1) + ": Crt cannot show it }");
}

bool drawsLastCell(const DisplayRun& run) {
    return run.row == lastRow && run.col + static_cast<int>(run.text.size()) == screenCols &&
           drawable(lastRow, lastCol, run.text.back());
}

// The blank character, when it is not a space (which ClrScr gives) and Write can draw it.
bool fillsBlank(const GeneratorInput& in) {
    const std::uint8_t c = cellChar(in.blank);
    return c != ' ' && drawable(0, 0, c);
}

std::string blankLiteral(const GeneratorInput& in) {
    return "#" + num(cellChar(in.blank));
}

// True when the bottom line is drawn on line 24 and moved down by InsLine.
bool drawsViaInsLine(const std::vector<DisplayRun>& runs) {
    return !runs.empty() && drawsLastCell(runs.back());
}

// With the last cell drawn, the bottom line goes on line 24 first and InsLine moves it
// down; InsLine leaves line 24 in spaces, so the blank character is filled in again
// there before line 24's own text is drawn.
void writeRuns(SourceWriter& w, const GeneratorInput& in, const std::vector<DisplayRun>& runs,
               const std::string& counter) {
    PrintWriter print(w);
    if (!drawsViaInsLine(runs)) {
        for (const DisplayRun& run : runs) print.run(run, run.row + 1);
        return;
    }
    for (const DisplayRun& run : runs)
        if (run.row < lastRow - 1) print.run(run, run.row + 1);
    print.forgetCursor();
    w.line("  { the bottom line is drawn on line 24 and moved down by InsLine, since");
    w.line("    writing its last cell would scroll the screen }");
    for (const DisplayRun& run : runs)
        if (run.row == lastRow) print.run(run, lastRow);
    print.color(cellAttr(in.blank));
    w.line("  GotoXY(1, 24); InsLine;");
    if (fillsBlank(in)) {
        w.line("  GotoXY(1, 24); for " + counter + " := 1 to 80 do Write(" + blankLiteral(in) +
               ");");
    }
    print.forgetCursor();
    for (const DisplayRun& run : runs)
        if (run.row == lastRow - 1) print.run(run, lastRow);
}

// Fills the screen with the blank character after ClrScr: lines 1-24, then line 24
// moved down by InsLine and filled again, since writing the last cell would scroll.
void writeBlankFill(SourceWriter& w, const GeneratorInput& in, const std::string& counter) {
    const std::string blank = blankLiteral(in);
    w.line("  { the blank character in every cell; line 25 is filled on line 24 and moved");
    w.line("    down by InsLine, since writing its last cell would scroll the screen }");
    w.line("  for " + counter + " := 1 to 1920 do Write(" + blank + ");");
    w.line("  GotoXY(1, 24); InsLine;");
    w.line("  for " + counter + " := 1 to 80 do Write(" + blank + ");");
}

}  // namespace

bool writePascalInput(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    std::vector<InputField> fields = scanInputFields(*in.screen, in.inputFieldColor);
    PascalNames names = makePascalNames(in.fileName, fields, fillsBlank(in));
    writeHeading(w, in, names);
    w.line("{ Input part: the field variables, and " + names.input + ", which shows every");
    w.line("  field and then reads each in turn. }");
    if (!fields.empty()) {
        w.line("const");
        for (std::size_t i = 0; i < fields.size(); ++i)
            w.line("  " + names.fields[i] + ": string[" + num(fields[i].length) + "] = '';");
        w.blank();
    }
    w.line("procedure " + names.input + ";");
    if (!fields.empty()) {
        w.line("var");
        w.line("  " + names.typed + ": string[80];");
    }
    w.line("begin");
    w.line(colorStatement(in.inputFieldColor & 0xFF));
    for (std::size_t i = 0; i < fields.size(); ++i) writeShowField(w, fields[i], names.fields[i]);
    for (std::size_t i = 0; i < fields.size(); ++i)
        writeReadField(w, fields[i], names.fields[i], names.typed);
    w.line("end;");
    w.blank();
    return w.ok();
}

bool writePascalPrint(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    PascalNames names = makePascalNames(
        in.fileName, scanInputFields(*in.screen, in.inputFieldColor), fillsBlank(in));
    if (in.inputFieldColor == 0) writeHeading(w, in, names);
    w.line("{ Print part: " + names.print + " draws every character of the screen outside");
    w.line("  the input fields. }");
    w.line("procedure " + names.print + ";");
    const std::vector<DisplayRun> runs = scanDisplayRuns(*in.screen, in.inputFieldColor, in.blank);
    if (fillsBlank(in) && drawsViaInsLine(runs)) {
        w.line("var");
        w.line("  " + names.counter + ": Integer;");
    }
    w.line("begin");
    writeRuns(w, in, runs, names.counter);
    w.line("end;");
    w.blank();
    if (fillsBlank(in)) {
        w.line("var");
        w.line("  " + names.counter + ": Integer;");
        w.blank();
    }
    w.line("begin");
    w.line(colorStatement(cellAttr(in.blank)) + " ClrScr;");
    if (fillsBlank(in)) writeBlankFill(w, in, names.counter);
    w.line("  " + names.print + ";");
    if (in.inputFieldColor != 0)
        w.line("  " + names.input + ";");
    else
        w.line("  repeat until KeyPressed;");
    w.line("end.");
    return w.ok();
}
