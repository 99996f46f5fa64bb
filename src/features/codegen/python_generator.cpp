/*
 * Writes a Python 3 curses program to an open file by mixing fixed blocks of Python text with
 * tables built from the screen. describeCursesScreen turns the generator's input into display
 * runs, fields and glyph codes, which become the tables TEXT, FIELDS and GLYPHS that the fixed
 * routines read by name. The two writers produce consecutive halves of one file: with an
 * input-field colour the input half must come first, because it carries the heading and the
 * routines that the print half uses. In the finished program main() calls run(), which checks the
 * terminal, draws, and then edits or waits for a key.
 */
#include "features/codegen/python_generator.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437_glyphs.h"
#include "features/codegen/curses_screen_data.h"
#include "features/codegen/target_names.h"
#include "features/codegen/target_output.h"
#include "features/codegen/target_runs.h"

namespace {

// Limit for the rows of TEXT and GLYPHS, whose lengths are measured before writing; heading text
// and FIELDS rows are written without a measurement.
constexpr std::size_t lineWidth = 79;

// The routines every program carries: colours, text in place, the size check.
constexpr std::string_view commonRoutines = R"(import curses
import locale
import sys
import unicodedata

# The curses colours of the PC colours 0-7, in the PC's order.
_PC_COLORS = (curses.COLOR_BLACK, curses.COLOR_BLUE, curses.COLOR_GREEN,
              curses.COLOR_CYAN, curses.COLOR_RED, curses.COLOR_MAGENTA,
              curses.COLOR_YELLOW, curses.COLOR_WHITE)
_pairs = {}


class ScreenTooSmall(Exception):
    """The terminal has fewer than 80 columns or 25 lines."""


def _look(attr):
    """The curses attributes that show a PC attribute (blink in bit 7): a
    colour pair, with a bright foreground as colour 8-15 where the terminal
    has 16 colours or more, else as bold."""
    look = curses.A_BLINK if attr & 0x80 else curses.A_NORMAL
    if not curses.has_colors():
        return look | (curses.A_BOLD if attr & 8 else 0)
    bright = attr & 8 and curses.COLORS >= 16
    if attr & 8 and not bright:
        look |= curses.A_BOLD
    colors = (_PC_COLORS[attr & 7] + (8 if bright else 0),
              _PC_COLORS[attr >> 4 & 7])
    if colors not in _pairs:
        _pairs[colors] = 0
        if len(_pairs) < curses.COLOR_PAIRS:
            curses.init_pair(len(_pairs), *colors)
            _pairs[colors] = len(_pairs)
    return look | curses.color_pair(_pairs[colors])


def _glyphs(codes):
    """The characters that code page 437 text shows as."""
    return "".join(GLYPHS.get(ord(c), c) for c in codes)


def _put(stdscr, row, col, attr, text):
    """Draws text from row, col on in a PC attribute, in place: the
    bottom-right cell is inserted, since writing it would move the cursor
    past the end of the screen."""
    look = _look(attr)
    if row == 24 and col + len(text) == 80:
        stdscr.insstr(24, 79, text[-1], look)
        text = text[:-1]
    if text:
        stdscr.addstr(row, col, text, look)


def _start(stdscr):
    """Checks the size and sets up colours, keys and the Esc key's wait."""
    rows, cols = stdscr.getmaxyx()
    if rows < 25 or cols < 80:
        raise ScreenTooSmall("This screen needs a terminal of at least 80 "
                             "columns and 25 lines.")
    if curses.has_colors() and not hasattr(curses, "COLORS"):
        curses.start_color()
    stdscr.keypad(True)
    curses.set_escdelay(25)
)";

// Reads FIELDS and FIELD_COLOR, which writePythonInput writes just before it, and _put from the
// common routines. The cursor position may equal the text length, one past the last character, so
// in a full field of 5 cells position 5 is shown on the fifth cell by min(pos, width - 1).
// Python's modulo is never negative here, so going back from field 0 of 3 gives (0 - 1) % 3 = 2,
// the last field. The raw literal keeps escapes such as \x1b as source text for Python to
// interpret.
constexpr std::string_view editRoutines = R"(

def _show(stdscr, field, text):
    """Shows text in the field's cells, padded with blanks."""
    name, row, col, width = field
    _put(stdscr, row, col, FIELD_COLOR, text.ljust(width))


def _typable(key):
    """True for a character that takes one cell."""
    return (isinstance(key, str) and key.isprintable() and
            unicodedata.east_asian_width(key) not in "WF" and
            not unicodedata.combining(key))


def edit(stdscr, preset=None):
    """Lets the user fill in the fields, each starting from its value in
    preset (a dict by field name; empty where it has none): typing inserts
    at the cursor up to the field's length, Left, Right, Home and End move
    within the field, Backspace and Del erase, Tab and Down go to the next
    field, Shift-Tab and Up to the previous one, Enter to the next and, on
    the last field, ends. Returns a dict of every field's value, or None
    after Esc."""
    preset = preset or {}
    values = [str(preset.get(f[0], ""))[:f[3]] for f in FIELDS]
    for field, value in zip(FIELDS, values):
        _show(stdscr, field, value)
    if not FIELDS:
        return None if stdscr.get_wch() == "\x1b" else {}
    at = 0
    pos = len(values[0])
    try:
        curses.curs_set(1)
    except curses.error:
        pass
    while True:
        name, row, col, width = FIELDS[at]
        text = values[at]
        _show(stdscr, FIELDS[at], text)
        stdscr.move(row, col + min(pos, width - 1))
        key = stdscr.get_wch()
        step = 0
        if key == "\x1b":
            return None
        elif key in ("\n", "\r", curses.KEY_ENTER):
            if at == len(FIELDS) - 1:
                return {f[0]: value for f, value in zip(FIELDS, values)}
            step = 1
        elif key in ("\t", curses.KEY_DOWN):
            step = 1
        elif key in (curses.KEY_BTAB, curses.KEY_UP):
            step = -1
        elif key == curses.KEY_LEFT:
            pos = max(pos - 1, 0)
        elif key == curses.KEY_RIGHT:
            pos = min(pos + 1, len(text))
        elif key == curses.KEY_HOME:
            pos = 0
        elif key == curses.KEY_END:
            pos = len(text)
        elif key in (curses.KEY_BACKSPACE, "\b", "\x7f"):
            if pos > 0:
                values[at] = text[:pos - 1] + text[pos:]
                pos -= 1
        elif key == curses.KEY_DC:
            values[at] = text[:pos] + text[pos + 1:]
        elif _typable(key) and len(text) < width:
            values[at] = text[:pos] + key + text[pos:]
            pos += 1
        if step:
            at = (at + step) % len(FIELDS)
            pos = len(values[at])
)";

// Paints all 25 rows with the blank cell before the runs, because TEXT leaves out blanks and field
// cells; the other order would erase the text. Fields get their own colour only later, when edit()
// shows them.
constexpr std::string_view drawRoutine = R"(

def draw(stdscr):
    """Draws every cell of the screen: the blank cell everywhere, then the
    text."""
    for row in range(25):
        _put(stdscr, row, 0, BLANK_ATTR, _glyphs(BLANK_CHAR * 80))
    for row, col, attr, text in TEXT:
        _put(stdscr, row, col, attr, _glyphs(text))
    stdscr.refresh()
)";

// Usable only after the input half, which defines edit(). _start comes first because it refuses a
// small terminal before anything is drawn and sets up the Esc delay that edit() relies on.
constexpr std::string_view runWithFields = R"(

def run(stdscr, preset=None):
    """Draws the screen in stdscr (a curses window of at least 80x25, as
    curses.wrapper gives) and lets the user fill in the fields (see edit).
    Returns a dict of every field's value, or None after Esc."""
    _start(stdscr)
    draw(stdscr)
    return edit(stdscr, preset)
)";

// Takes the same parameters as the version with fields, so callers can treat both alike; preset
// goes unused. Returning {} and not None matters to main(), which takes None as Esc and exits with
// status 1.
constexpr std::string_view runWithoutFields = R"(

def run(stdscr, preset=None):
    """Draws the screen in stdscr (a curses window of at least 80x25, as
    curses.wrapper gives) and waits for a key. Returns {} (the screen has
    no fields)."""
    _start(stdscr)
    draw(stdscr)
    stdscr.get_wch()
    return {}
)";

// The locale is set before curses starts so that characters outside ASCII are encoded for the
// user's terminal. curses.wrapper restores the terminal before an exception leaves it, so the size
// message is printed on the normal screen.
constexpr std::string_view mainRoutine = R"(

def main():
    """Runs the form in the terminal and prints name=value per field; 1
    after Esc or in a terminal that is too small."""
    locale.setlocale(locale.LC_ALL, "")
    try:
        values = curses.wrapper(run)
    except ScreenTooSmall as error:
        print(error, file=sys.stderr)
        return 1
    if values is None:
        return 1
    for name, value in values.items():
        print(name + "=" + value)
    return 0


if __name__ == "__main__":
    sys.exit(main())
)";

// Passes the text on one line at a time, without its newlines. A final newline adds no empty line,
// but newlines at the start do: the blocks that open with two of them get two blank lines before
// their def.
void writeLines(SourceWriter& w, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        w.line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// The source form of each character of a string literal: printable ASCII as itself
// (quote and backslash escaped), every other code as \xNN.
std::vector<std::string> pythonLiteralTokens(const std::vector<std::uint8_t>& text) {
    // One token per character, kept apart so that a long literal can be broken between characters
    // and not in the middle of an escape.
    std::vector<std::string> tokens;
    for (std::uint8_t raw : text) {
        const std::uint8_t c = drawnCode(raw);
        // Tested before the printable range, which also contains both characters; otherwise a
        // quote in the screen text would end the Python literal early.
        if (c == '"' || c == '\\') {
            tokens.push_back({'\\', static_cast<char>(c)});
        } else if (c >= 0x20 && c <= 0x7E) {
            tokens.emplace_back(1, static_cast<char>(c));
        } else {
            // Four characters and the terminating null fit in the 8 bytes. Python reads exactly
            // two digits after \x, so a digit or letter that follows, as in \xb05, stays a
            // character of its own.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            tokens.emplace_back(escape);
        }
    }
    return tokens;
}

// A tuple entry of TEXT: on one line when it fits, else the literal on lines of its own.
void writeRun(SourceWriter& w, const DisplayRun& run) {
    const std::string start = "    (" + std::to_string(run.row) + ", " + std::to_string(run.col) +
                              ", " + hexNumber(run.attribute) + ",";
    std::string literal;
    const std::vector<std::string> tokens = pythonLiteralTokens(run.text);
    for (const std::string& token : tokens) literal += token;
    // The 2 counts the space and opening quote, the 3 the closing quote, parenthesis and comma.
    // With a start of 17 characters, a literal of 57 just fits: 17 + 2 + 57 + 3 = 79.
    if (start.size() + 2 + literal.size() + 3 <= lineWidth) {
        w.line(start + " \"" + literal + "\"),");
        return;
    }
    w.line(start);
    // The width passed is 79 - 8 - 3 = 68. Five spaces, a quote and the closing three characters
    // bring a 68-character piece to 77, within the limit.
    const auto groups = groupTokens(tokens, lineWidth - 8 - 3);
    // Python joins adjacent literals, so the pieces still form one text element of the tuple; only
    // the last piece closes the entry.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string text;
        for (const std::string& token : groups[i]) text += token;
        w.line("     \"" + text + "\"" + (i + 1 == groups.size() ? ")," : ""));
    }
}

void writeGlyphTable(SourceWriter& w, const CursesScreen& screen) {
    w.line("# The characters that the screen's code page 437 characters outside ASCII");
    w.line("# show as; every other code stands for itself.");
    if (screen.glyphCodes.empty()) {
        w.line("GLYPHS = {}");
        return;
    }
    w.line("GLYPHS = {");
    // Three spaces, because each entry brings its own leading space, which makes the indent four.
    std::string line = "   ";
    for (std::uint8_t code : screen.glyphCodes) {
        char entry[32];
        std::snprintf(entry, sizeof entry, " 0x%02X: \"\\u%04x\",", code,
                      static_cast<unsigned>(cp437ToUnicode(code)));
        // An entry is 16 characters long, so a row holds four: 3 + 4 * 16 = 67, while a fifth
        // would reach 83.
        if (line.size() + std::string_view(entry).size() > lineWidth) {
            w.line(line);
            line = "   ";
        }
        line += entry;
    }
    // Holds at least one entry here: the empty table returned earlier, and a row is flushed only
    // when another entry is about to follow.
    w.line(line);
    w.line("}");
}

// The field names: each asks for its letters or its label; all unique. They are only
// keys of a dict, so no name of the language is in the way.
std::vector<std::string> fieldNames(const CursesScreen& screen) {
    // A fresh set on each call, so names taken in one call don't change the next: FIELDS and
    // pythonFieldNames agree for the same screen.
    NameSet taken(80);
    return uniqueFieldNames(
        screen.fields, 80, [](std::string_view) { return false; }, taken);
}

void writeHeading(SourceWriter& w, const GeneratorInput& in, const CursesScreen& screen) {
    const std::string name = commentSafeName(in.fileName);
    std::string module(fileBaseName(name));
    w.line("\"\"\"" + name);
    w.blank();
    w.line("A screen designed in Kelvastrum, for Python 3's curses module.");
    w.blank();
    // The same test that selects run() in writePythonPrint, so the help text matches the routine
    // that ends up in the file.
    if (in.inputFieldColor != 0) {
        w.line("Run it (python3 " + name + ") to draw the screen and fill in its fields:");
        w.line("Tab and Down go to the next field, Shift-Tab and Up to the previous,");
        w.line("Enter on the last field ends and prints name=value per field, Esc ends");
        w.line("with exit status 1. Or import it:");
        w.blank();
        w.line("    values = " + module + ".run(stdscr, preset)");
        w.blank();
        w.line("draws the screen in a curses window and returns a dict of the values");
        w.line("the user gave the fields (starting from the dict preset), or None after");
        w.line("Esc.");
    } else {
        w.line("Run it (python3 " + name + ") to draw the screen until a key is pressed,");
        w.line("or import it and call " + module + ".draw(stdscr) with a curses window");
        w.line("of at least 80x25.");
    }
    // Closes the docstring opened with the file name. It has to stay the first statement of the
    // module, ahead of the imports, to count as its docstring.
    w.line("\"\"\"");
    w.blank();
    writeLines(w, commonRoutines);
    w.blank();
    // GLYPHS may follow _glyphs, which uses it, since Python looks the name up when the function
    // is called.
    writeGlyphTable(w, screen);
}

}  // namespace

bool writePythonInput(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    const CursesScreen screen = describeCursesScreen(in);
    writeHeading(w, in, screen);
    w.blank();
    w.line("# Input part: the fields (name, row, column, length) and edit().");
    // The colour is held in 16 bits, with 0 for no input part; only the low byte is the attribute
    // that _look decodes.
    w.line("FIELD_COLOR = " + hexNumber(in.inputFieldColor & 0xFF));
    const std::vector<std::string> names = fieldNames(screen);
    // An input part can exist without any field; edit() then waits for one key and returns None
    // for Esc or an empty dict.
    if (screen.fields.empty()) {
        w.line("FIELDS = ()");
    } else {
        w.line("FIELDS = (");
        for (std::size_t i = 0; i < screen.fields.size(); ++i) {
            const InputField& f = screen.fields[i];
            // The comma after each row keeps FIELDS a tuple of tuples even with a single field;
            // without it the outer parentheses would mean nothing and edit() would loop over the
            // field's own parts.
            w.line("    (\"" + names[i] + "\", " + std::to_string(f.row) + ", " +
                   std::to_string(f.col) + ", " + std::to_string(f.length) + "),");
        }
        w.line(")");
    }
    writeLines(w, editRoutines);
    return w.ok();
}

bool writePythonPrint(std::FILE* out, const GeneratorInput& in) {
    SourceWriter w(out);
    const CursesScreen screen = describeCursesScreen(in);
    // With an input colour the heading, common routines and GLYPHS are already in the file from
    // writePythonInput; writing them again would repeat them in mid-module.
    if (in.inputFieldColor == 0) writeHeading(w, in, screen);
    w.blank();
    w.line("# Print part: the blank cell, the text outside the fields (row, column,");
    w.line("# attribute, code page 437 characters) and draw().");
    w.line("BLANK_ATTR = " + hexNumber(cellAttr(in.blank)));
    // Goes through the token function so that a quote or backslash as the blank character is
    // escaped; draw() repeats this single character 80 times per row.
    w.line("BLANK_CHAR = \"" + pythonLiteralTokens({cellChar(in.blank)})[0] + "\"");
    if (screen.runs.empty()) {
        w.line("TEXT = ()");
    } else {
        w.line("TEXT = (");
        for (const DisplayRun& run : screen.runs) writeRun(w, run);
        w.line(")");
    }
    writeLines(w, drawRoutine);
    writeLines(w, in.inputFieldColor != 0 ? runWithFields : runWithoutFields);
    // Must come last: its closing test runs main() while the module is still loading, so
    // everything main() reaches has to be defined above it.
    writeLines(w, mainRoutine);
    return w.ok();
}

// Scans the screen again and writes nothing, so it can be called without either writer having run.
std::vector<std::string> pythonFieldNames(const GeneratorInput& in) {
    return fieldNames(describeCursesScreen(in));
}
