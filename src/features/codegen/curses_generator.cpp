/*
 * Writes a C program for ncurses in two parts that go into one output, input part first. Each part
 * calls describe() for the runs, the fields and the names, then sends source lines through a
 * SourceWriter, whose state gives the result. The print part writes the heading and shared
 * routines itself only when there is no input-field colour; otherwise it relies on the input part
 * having come before. It ends with main(), which calls routines by name, so both parts must be
 * given the same input.
 */
#include "features/codegen/curses_generator.h"

#include <sstream>
#include <string>
#include <vector>

#include "features/codegen/curses_names.h"
#include "features/codegen/curses_routines.h"
#include "features/codegen/curses_screen_data.h"
#include "features/codegen/target_names.h"
#include "features/codegen/target_output.h"
#include "features/codegen/target_runs.h"

namespace {

// No line of the program passes 79 columns (a tab counted as 8): a literal that does
// not fit after its call goes on lines of its own, indented by a tab and four blanks.
constexpr std::size_t lineWidth = 79;
// Twelve columns go to the indent (tab 8, blanks 4) and four to the two quotes and the closing
// ");", which leaves 63 for the text.
constexpr std::size_t continuedLiteralWidth = lineWidth - 12 - 4;

struct Program {
    CursesScreen screen;
    CursesNames names;
};

Program describe(const GeneratorInput& in) {
    // The names start empty because they are made from the fields, which are known only once the
    // screen has been described.
    Program program{describeCursesScreen(in), {}};
    program.names = makeCursesNames(in.fileName, program.screen.fields);
    return program;
}

// The words of text on lines of at most `width` characters.
std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    // Starting with one empty line keeps back() valid and makes empty text give one empty line,
    // never none.
    std::vector<std::string> lines(1);
    for (std::string word; words >> word;) {
        // The 1 is the blank before the word. A word longer than the width is not cut: it gets a
        // line of its own, and the empty() test stops a blank line from appearing before it.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
    }
    return lines;
}

// Lines of a comment inside the heading, each starting " * ".
void writeCommentText(SourceWriter& w, const std::string& text) {
    for (const std::string& line : wrapWords(text, lineWidth - 3)) w.line(" * " + line);
}

// A comment of its own: "/* ", the text, " */".
void writeComment(SourceWriter& w, const std::string& text) {
    const std::vector<std::string> lines = wrapWords(text, lineWidth - 6);
    for (std::size_t i = 0; i < lines.size(); ++i)
        w.line((i == 0 ? "/* " : " * ") + lines[i] + (i + 1 == lines.size() ? " */" : ""));
}

void writeHeading(SourceWriter& w, const GeneratorInput& in, const Program& p) {
    const CursesNames& n = p.names;
    const std::string name = commentSafeName(in.fileName);
    w.line("/* " + name);
    if (in.inputFieldColor == 0)
        writeCommentText(w, "A screen designed in Kelvastrum, for a terminal with ncurses. " +
                                n.print +
                                "() draws it. main() draws it in a terminal of at least 80x25 "
                                "and waits for a key.");
    else
        writeCommentText(w, "A screen designed in Kelvastrum, for a terminal with ncurses. " +
                                n.print + "() draws it and " + n.input +
                                "() lets the user fill in its input fields: Tab and Down go to "
                                "the next field, Shift-Tab and Up to the previous, Enter on the "
                                "last field ends (0), Esc ends leaving the values as they were "
                                "(1). main() runs both in a terminal of at least 80x25 and "
                                "prints each field's name and value, or exits with 1 after "
                                "Esc.");
    writeCommentText(w, "Build it with: cc " + name + " -lncursesw");
    writeCommentText(w, "Run it in a UTF-8 locale to see every glyph.");
    w.line(" */");
    w.blank();
    // The feature macros must stand before the first #include, since the system headers read them
    // when they are included.
    w.line("#define _XOPEN_SOURCE 700\t/* the wide-character curses calls */");
    w.line("#define _XOPEN_SOURCE_EXTENDED 1");
    w.blank();
    w.line("#include <curses.h>");
    w.line("#include <locale.h>");
    w.line("#include <stdio.h>");
    w.blank();
    w.line("void " + n.start + "(void);");
    w.line("void " + n.print + "(void);");
    if (in.inputFieldColor != 0) w.line("int " + n.input + "(void);");
    w.blank();
    writeCursesCommon(w, p.screen, n);
}

std::string callStart(const std::string& routine, int row, int col) {
    return "\t" + routine + "(" + std::to_string(row) + ", " + std::to_string(col) + ", ";
}

void writeRun(SourceWriter& w, const std::string& put, const DisplayRun& run) {
    // The call text ends with the comma after the attribute, so the literal can follow on the same
    // line or on the next ones.
    const std::string call = callStart(put, run.row, run.col) + hexNumber(run.attribute) + ",";
    std::string literal;
    const std::vector<std::string> tokens = cLiteralTokens(run.text);
    for (const std::string& token : tokens) literal += token;
    // The tab counts 8 columns; the call's own text after it, a blank, the quotes, ");".
    if (8 + call.size() - 1 + 1 + literal.size() + 2 + 2 <= lineWidth) {
        // For example, a call text of 30 characters, tab included, fills 37 columns; the blank,
        // the quotes and ");" take 5 more, so a literal of up to 37 characters stays here.
        w.line(call + " \"" + literal + "\");");
        return;
    }
    w.line(call);
    // Grouping takes the tokens, not the joined literal, so that no token is split between lines.
    // The C compiler joins adjacent literals into one argument, so only the last group closes the
    // call.
    const auto groups = groupTokens(tokens, continuedLiteralWidth);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string text;
        for (const std::string& token : groups[i]) text += token;
        w.line("\t    \"" + text + "\"" + (i + 1 == groups.size() ? ");" : ""));
    }
}

void writeMain(SourceWriter& w, const GeneratorInput& in, const Program& p) {
    const CursesNames& n = p.names;
    w.line("int main(void)");
    w.line("{");
    // The locale has to be set before initscr(), because ncurses goes by it when it writes wide
    // characters.
    w.line("\tsetlocale(LC_ALL, \"\");");
    w.line("\tinitscr();");
    // LINES and COLS have their values only after initscr(), so the size check comes here;
    // endwin() then restores the terminal before the message is printed.
    w.line("\tif (LINES < 25 || COLS < 80) {");
    w.line("\t\tendwin();");
    w.line("\t\tfputs(\"This screen needs a terminal of at least 80 columns\"");
    w.line("\t\t    \" and 25 lines.\\n\", stderr);");
    w.line("\t\treturn 1;");
    w.line("\t}");
    w.line("\t" + n.start + "();");
    w.line("\t" + n.print + "();");
    if (in.inputFieldColor == 0) {
        w.line("\tgetch();\t/* the screen stays until a key is pressed */");
        w.line("\tendwin();");
        w.line("\treturn 0;");
        w.line("}");
        return;
    }
    // Any result but 0 counts as Esc: the program then leaves curses and exits with 1 without
    // printing the values.
    w.line("\tif (" + n.input + "() != 0) {\t/* Esc */");
    w.line("\t\tendwin();");
    w.line("\t\treturn 1;");
    w.line("\t}");
    // Curses must end before the printf() lines, or their output would land on the curses screen.
    w.line("\tendwin();");
    for (const std::string& field : n.fields) {
        const std::string format = "\tprintf(\"" + field + "=%s\\n\",";
        // The field's name stands in the line twice, so the width comes to 26 plus twice its
        // length: a name of 26 characters gives 78 and stays on one line, one of 27 would give 80
        // and is split.
        if (8 + format.size() - 1 + 1 + field.size() + 2 <= lineWidth) {
            w.line(format + " " + field + ");");
        } else {
            w.line(format);
            w.line("\t    " + field + ");");
        }
    }
    w.line("\treturn 0;");
    w.line("}");
}

// The table of the fields: where each stands, its length and its variable.
void writeFieldTable(SourceWriter& w, const Program& p) {
    const CursesNames& n = p.names;
    w.line("/* Where each field stands, its length and its variable. */");
    w.line("static const struct {");
    w.line("\tint row, col, len;");
    w.line("\tchar *text;");
    w.line("} " + n.fieldTable + "[] = {");
    for (std::size_t i = 0; i < p.screen.fields.size(); ++i) {
        const InputField& f = p.screen.fields[i];
        // Row i pairs field i with name i, so the two lists must keep the same order. The entry
        // points to the variable itself, which must therefore be defined above the table.
        w.line("\t{" + std::to_string(f.row) + ", " + std::to_string(f.col) + ", " +
               std::to_string(f.length) + ", " + n.fields[i] + "},");
    }
    w.line("};");
    w.blank();
}

}  // namespace

bool writeCursesInput(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    const Program p = describe(in);
    const CursesNames& n = p.names;
    writeHeading(w, in, p);
    writeComment(w, "Input part: the field variables, and " + n.input +
                        "(), which shows every field with its value and lets the user "
                        "fill them in.");
    // One more than the field's length, for the closing zero. As globals the arrays start zeroed,
    // so each field is empty at first.
    for (std::size_t i = 0; i < p.screen.fields.size(); ++i)
        w.line("char " + n.fields[i] + "[" + std::to_string(p.screen.fields[i].length + 1) + "];");
    // Without fields the table would have an empty initializer, which C99 does not allow, so a
    // short routine takes the place of table and field routines. It keeps the same results, 1 for
    // Esc and 0 for another key, so main() needs no special case.
    if (p.screen.fields.empty()) {
        w.line("/* The screen has no fields: " + n.input + "() waits for a key, 1 for Esc. */");
        w.line("int " + n.input + "(void)");
        w.line("{");
        w.line("\treturn getch() == 27;");
        w.line("}");
        w.blank();
        return w.ok();
    }
    w.blank();
    writeFieldTable(w, p);
    writeCursesFieldRoutines(w, n, static_cast<std::uint8_t>(in.inputFieldColor));
    return w.ok();
}

bool writeCursesPrint(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    const Program p = describe(in);
    const CursesNames& n = p.names;
    if (in.inputFieldColor == 0) writeHeading(w, in, p);
    writeComment(w, "Print part: " + n.print +
                        "() clears the screen with the blank cell and draws every other "
                        "cell outside the input fields.");
    w.line("void " + n.print + "(void)");
    w.line("{");
    w.line("\tcchar_t blank;");
    w.blank();
    w.line("\t" + n.cell + "(&blank, " + hexNumber(cellAttr(in.blank)) + ", " +
           hexNumber(drawnCode(cellChar(in.blank))) + ");");
    // The background has to be set before erase(), which fills the window with it. The runs leave
    // out the blank cells, so these get their character and colour only from this step.
    w.line("\tbkgrndset(&blank);");
    w.line("\terase();");
    for (const DisplayRun& run : p.screen.runs) writeRun(w, n.put, run);
    w.line("\trefresh();");
    w.line("}");
    w.blank();
    writeMain(w, in, p);
    return w.ok();
}
