/*
 * Writes the C text that a curses program needs around its screen data: two tables, the terminal
 * set-up, and the drawing and input routines. The routines are templates with $ placeholders;
 * templateValues ties the placeholders to the program's names and writeTemplate fills them in line
 * by line. writeCursesCommon must run before writeCursesFieldRoutines, because the show routine
 * calls the cell routine, and C wants a static function declared before its use. The field table
 * is written by neither function, yet the field routines take its size, so its full definition has
 * to stand above them too.
 */
#include "features/codegen/curses_routines.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437_glyphs.h"

namespace {

// The program text below is indented by four spaces a level; the file gets a tab
// for each. "$name" stands for the program's name of that routine or table,
// "$field" for the input-field colour. With names of up to 18 characters no line
// passes 79 columns.
constexpr std::string_view startRoutine =
    R"(/* Sets up the keyboard (Esc is taken at once, not after a wait for the
 * rest of a key's sequence) and gives each attribute a colour pair: the PC
 * colours in curses's order, a bright foreground as colour 8-15 where the
 * terminal has 16 colours, else as bold (bright and dark then share a pair).
 * An attribute that no pair is left for shows in the terminal's colours. */
void $start(void)
{
    static const short colors[8] = {
        COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
        COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE
    };
    int wanted[sizeof $attrs];
    short next = 1;
    unsigned i, j;

    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    if (!has_colors() || start_color() == ERR)
        return;
    for (i = 0; i < sizeof $attrs; i++) {
        short fg = colors[$attrs[i] & 7];
        short bg = colors[$attrs[i] >> 4 & 7];

        if (($attrs[i] & 8) && COLORS >= 16)
            fg = (short)(fg + 8);
        wanted[i] = fg * 16 + bg;
        for (j = 0; j < i; j++)
            if (wanted[j] == wanted[i])
                $pairs[i] = $pairs[j];
        if ($pairs[i] == 0 && next < COLOR_PAIRS &&
            init_pair(next, fg, bg) == OK)
            $pairs[i] = next++;
    }
}

/* Makes one cell: a code page 437 character in a PC attribute (blink in
 * bit 7). */
static void $cell(cchar_t *cell, int attr, unsigned char code)
{
    wchar_t glyph[2];
    attr_t look = (attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    unsigned i;

    for (i = 0; i < sizeof $attrs; i++)
        if ($attrs[i] == (attr & 0x7F))
            pair = $pairs[i];
    if ((attr & 8) && COLORS < 16)
        look |= A_BOLD;
    glyph[0] = $glyphs[code];
    if (glyph[0] == 0)
        glyph[0] = (wchar_t)code;
    glyph[1] = L'\0';
    setcchar(cell, glyph, look, pair, NULL);
}
)";

// Written only when the screen has text outside the fields, so that nothing unused is
// left for a compiler to warn about.
constexpr std::string_view putRoutine =
    R"(/* Draws text, code page 437 characters, from row, col on in a PC attribute.
 * The cells are written in place: nothing wraps or scrolls, not even in the
 * last cell. */
static void $put(int row, int col, int attr, const char *text)
{
    cchar_t cells[80];
    int n;

    for (n = 0; text[n] != '\0' && col + n < 80; n++)
        $cell(&cells[n], attr, (unsigned char)text[n]);
    mvadd_wchnstr(row, col, cells, n);
}
)";

// The input routine edits copies in work, so Esc can leave the variables alone; the 81 bytes hold
// 80 characters and the terminator. The last loop copies len + 1 bytes, so each variable needs
// room for its terminator. A step back is count - 1 forward, modulo count: with 3 fields, Up in
// field 0 gives (0 + 2) % 3 = 2. In a full field pos can equal width, one past the last cell, so
// the cursor is then shown on the last cell. The erasing loops run up to len - 1 and so move the
// terminator along.
constexpr std::string_view fieldRoutines =
    R"(/* Shows text in the cells of field at, in the field colour, padded with
 * blanks. */
static void $show(int at, const char *text)
{
    cchar_t cells[80];
    int n;

    for (n = 0; n < $fields[at].len; n++) {
        unsigned char code = (unsigned char)(*text ? *text++ : ' ');

        $cell(&cells[n], $field, code);
    }
    mvadd_wchnstr($fields[at].row, $fields[at].col,
        cells, n);
}

/* Lets the user fill in the fields, each showing its variable's value:
 * typing inserts at the cursor up to the field's length, Left, Right, Home
 * and End move within the field, Backspace and Del erase, Tab and Down go
 * to the next field, Shift-Tab and Up to the previous one, Enter to the next
 * and, on the last field, ends. Returns 0 then, the values stored in the
 * variables, or 1 after Esc, the variables left as they were. */
int $input(void)
{
    static char work[sizeof $fields /
        sizeof $fields[0]][81];
    const int count = (int)(sizeof work / sizeof work[0]);
    int at, pos, len, width, row, col, i, got, fn, step;
    char *text;
    wint_t key;

    for (at = 0; at < count; at++) {
        text = $fields[at].text;
        width = $fields[at].len;
        for (len = 0; len < width && text[len] != '\0'; len++)
            work[at][len] = text[len];
        work[at][len] = '\0';
        $show(at, work[at]);
    }
    at = 0;
    for (pos = 0; work[0][pos] != '\0'; pos++)
        ;
    curs_set(1);
    for (;;) {
        text = work[at];
        width = $fields[at].len;
        row = $fields[at].row;
        col = $fields[at].col;
        for (len = 0; text[len] != '\0'; len++)
            ;
        $show(at, text);
        move(row, col + (pos < width ? pos : width - 1));
        got = get_wch(&key);
        if (got == ERR)
            return 1;
        fn = got == KEY_CODE_YES;
        step = 0;
        if (!fn && key == 27) {
            return 1;
        } else if ((!fn && (key == '\r' || key == '\n')) ||
            (fn && key == KEY_ENTER)) {
            if (at == count - 1)
                break;
            step = 1;
        } else if ((!fn && key == '\t') || (fn && key == KEY_DOWN)) {
            step = 1;
        } else if (fn && (key == KEY_BTAB || key == KEY_UP)) {
            step = count - 1;
        } else if (fn && key == KEY_LEFT) {
            pos -= pos > 0;
        } else if (fn && key == KEY_RIGHT) {
            pos += pos < len;
        } else if (fn && key == KEY_HOME) {
            pos = 0;
        } else if (fn && key == KEY_END) {
            pos = len;
        } else if ((fn && key == KEY_BACKSPACE) ||
            (!fn && (key == '\b' || key == 127))) {
            if (pos > 0)
                for (i = --pos; i < len; i++)
                    text[i] = text[i + 1];
        } else if (fn && key == KEY_DC) {
            for (i = pos; i < len; i++)
                text[i] = text[i + 1];
        } else if (!fn && key >= ' ' && key < 127 && len < width) {
            for (i = len + 1; i > pos; i--)
                text[i] = text[i - 1];
            text[pos++] = (char)key;
        }
        if (step != 0) {
            at = (at + step) % count;
            for (pos = 0; work[at][pos] != '\0'; pos++)
                ;
        }
    }
    for (at = 0; at < count; at++)
        for (i = 0; i <= $fields[at].len; i++)
            $fields[at].text[i] = work[at][i];
    return 0;
}
)";

// Writes a template line by line, its indent as tabs and its names filled in.
void writeTemplate(SourceWriter& w, std::string_view text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    // Each pass cuts one line off the front of text. The templates end in a newline, so the view
    // is empty after their last line and no extra blank line comes out.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only whole groups of four blanks count as indent. The single blank before the * of a
        // comment line therefore stays a blank, and ten blanks would give two tabs and two blanks.
        std::size_t indent = 0;
        while (line.compare(indent, 4, "    ") == 0) indent += 4;
        line = std::string(indent / 4, '\t') + line.substr(indent);
        // The search goes on behind the inserted value, so a value is not searched again for its
        // own key. The keys are taken in the order of the list, so a key that begins another one
        // must come after it.
        for (const auto& [key, value] : values)
            for (std::size_t at = line.find(key); at != std::string::npos;
                 at = line.find(key, at + value.size()))
                line.replace(at, key.size(), value);
        w.line(line);
    }
}

// No key here is the start of another, so these nine may stand in any order. The name of the print
// routine is left out because no template uses it.
std::vector<std::pair<std::string, std::string>> templateValues(const CursesNames& names) {
    return {{"$start", names.start}, {"$cell", names.cell},     {"$put", names.put},
            {"$show", names.show},   {"$input", names.input},   {"$attrs", names.attrs},
            {"$pairs", names.pairs}, {"$glyphs", names.glyphs}, {"$fields", names.fieldTable}};
}

// Entries of a table, a few a line.
void writeEntries(SourceWriter& w, const std::vector<std::string>& entries, std::size_t perLine) {
    // perLine must be above 0, or i would never advance. Ten entries at four a line give lines of
    // four, four and two.
    for (std::size_t i = 0; i < entries.size(); i += perLine) {
        std::string line = "\t";
        for (std::size_t j = i; j < entries.size() && j < i + perLine; ++j)
            line += (j > i ? " " : "") + entries[j] + ",";
        w.line(line);
    }
}

// The table is indexed by character code. An entry left at 0 tells the cell routine to use the
// code itself, so only the codes in glyphCodes need a value.
void writeGlyphTable(SourceWriter& w, const CursesScreen& screen, const CursesNames& names) {
    w.line("/* The Unicode characters that the screen's code page 437 characters");
    w.line(" * outside ASCII show as; every other code stands for itself. */");
    // C before C23 does not allow empty braces as an initializer, hence the {0} for a screen
    // without such codes.
    if (screen.glyphCodes.empty()) {
        w.line("static const wchar_t " + names.glyphs + "[256] = {0};");
        return;
    }
    w.line("static const wchar_t " + names.glyphs + "[256] = {");
    std::vector<std::string> entries;
    for (std::uint8_t code : screen.glyphCodes)
        entries.push_back("[" + hexNumber(code) + "] = " + hexNumber(cp437ToUnicode(code), 4));
    // Four entries of 16 characters with three blanks between them take 67 columns, 75 with the
    // tab; a fifth would pass column 79.
    writeEntries(w, entries, 4);
    w.line("};");
}

// The two tables run in parallel: the pair at index i belongs to the attribute at index i. The
// attribute table is never empty, as describeCursesScreen always enters the blank's attribute.
void writeAttributeTable(SourceWriter& w, const CursesScreen& screen, const CursesNames& names) {
    w.line("/* The PC attributes the screen shows, blink aside (the foreground in");
    w.line(" * bits 0-3, the background in bits 4-6), and the colour pair of each. */");
    w.line("static const unsigned char " + names.attrs + "[] = {");
    std::vector<std::string> entries;
    for (std::uint8_t attribute : screen.attributes) entries.push_back(hexNumber(attribute));
    writeEntries(w, entries, 10);
    w.line("};");
    // sizeof gives the number of attributes because each takes one byte. The array is not const,
    // since the start routine fills it; being static it begins as zeros, and that routine reads 0
    // as "no pair yet".
    w.line("static short " + names.pairs + "[sizeof " + names.attrs + "];");
}

}  // namespace

void writeCursesCommon(SourceWriter& w, const CursesScreen& screen, const CursesNames& names) {
    writeGlyphTable(w, screen, names);
    w.blank();
    writeAttributeTable(w, screen, names);
    w.blank();
    writeTemplate(w, startRoutine, templateValues(names));
    w.blank();
    // The blank line is already out at this point, so the output ends in one blank line with or
    // without the put routine.
    if (screen.runs.empty()) return;
    writeTemplate(w, putRoutine, templateValues(names));
    w.blank();
}

// Call it only for a screen with fields: the input routine reads work[0] before anything else can
// end it. The colour should be the one given to describeCursesScreen, because the cell routine
// finds its pair by looking the attribute up in the table.
void writeCursesFieldRoutines(SourceWriter& w, const CursesNames& names,
                              std::uint8_t inputFieldColor) {
    auto values = templateValues(names);
    // Has to come after "$fields", which it begins: put first, it would turn "$fields" into the
    // colour number followed by an "s".
    values.emplace_back("$field", hexNumber(inputFieldColor));
    writeTemplate(w, fieldRoutines, values);
    w.blank();
}
