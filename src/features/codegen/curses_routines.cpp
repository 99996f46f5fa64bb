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
    R"(/* Sets up the keyboard and gives each attribute a colour pair: the PC
 * colours in curses's order, a bright foreground as colour 8-15 where the
 * terminal has 16 colours, else as bold (bright and dark then share a pair).
 * An attribute that no pair is left for shows in the terminal's colours. */
static void $start(void)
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

constexpr std::string_view fieldRoutines =
    R"(/* Shows text in a field of len cells in the field colour, padded with
 * blanks. */
static void $show(int row, int col, const char *text, int len)
{
    cchar_t cells[80];
    const char *p = text;
    int n;

    for (n = 0; n < len && n < 80; n++) {
        unsigned char code = (unsigned char)(*p != '\0' ? *p++ : ' ');

        $cell(&cells[n], $field, code);
    }
    mvadd_wchnstr(row, col, cells, n);
}

/* Reads a field of at most len characters into text, showing it as it goes:
 * typing adds to the end, Backspace takes the last character off, Enter ends
 * (the value stays as it was when nothing is typed). */
static void $read(int row, int col, char *text, int len)
{
    wint_t key;
    int got, n = 0;

    while (n < len && text[n] != '\0')
        n++;
    for (;;) {
        $show(row, col, text, len);
        move(row, col + (n < len ? n : len - 1));
        got = get_wch(&key);
        if (got == ERR)
            return;
        if (got == KEY_CODE_YES) {
            if (key == KEY_ENTER)
                return;
            if (key == KEY_BACKSPACE && n > 0)
                text[--n] = '\0';
        } else if (key == '\r' || key == '\n') {
            return;
        } else if ((key == '\b' || key == 127) && n > 0) {
            text[--n] = '\0';
        } else if (key >= ' ' && key < 127 && n < len) {
            text[n++] = (char)key;
            text[n] = '\0';
        }
    }
}
)";

// Writes a template line by line, its indent as tabs and its names filled in.
void writeTemplate(SourceWriter& w, std::string_view text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::size_t indent = 0;
        while (line.compare(indent, 4, "    ") == 0) indent += 4;
        line = std::string(indent / 4, '\t') + line.substr(indent);
        for (const auto& [key, value] : values)
            for (std::size_t at = line.find(key); at != std::string::npos;
                 at = line.find(key, at + value.size()))
                line.replace(at, key.size(), value);
        w.line(line);
    }
}

std::vector<std::pair<std::string, std::string>> templateValues(const CursesNames& names) {
    return {{"$start", names.start}, {"$cell", names.cell},    {"$put", names.put},
            {"$show", names.show},   {"$read", names.read},    {"$attrs", names.attrs},
            {"$pairs", names.pairs}, {"$glyphs", names.glyphs}};
}

// Entries of a table, a few a line.
void writeEntries(SourceWriter& w, const std::vector<std::string>& entries, std::size_t perLine) {
    for (std::size_t i = 0; i < entries.size(); i += perLine) {
        std::string line = "\t";
        for (std::size_t j = i; j < entries.size() && j < i + perLine; ++j)
            line += (j > i ? " " : "") + entries[j] + ",";
        w.line(line);
    }
}

void writeGlyphTable(SourceWriter& w, const CursesScreen& screen, const CursesNames& names) {
    w.line("/* The Unicode characters that the screen's code page 437 characters");
    w.line(" * outside ASCII show as; every other code stands for itself. */");
    if (screen.glyphCodes.empty()) {
        w.line("static const wchar_t " + names.glyphs + "[256] = {0};");
        return;
    }
    w.line("static const wchar_t " + names.glyphs + "[256] = {");
    std::vector<std::string> entries;
    for (std::uint8_t code : screen.glyphCodes)
        entries.push_back("[" + hexNumber(code) + "] = " + hexNumber(cp437ToUnicode(code), 4));
    writeEntries(w, entries, 4);
    w.line("};");
}

void writeAttributeTable(SourceWriter& w, const CursesScreen& screen, const CursesNames& names) {
    w.line("/* The PC attributes the screen shows, blink aside (the foreground in");
    w.line(" * bits 0-3, the background in bits 4-6), and the colour pair of each. */");
    w.line("static const unsigned char " + names.attrs + "[] = {");
    std::vector<std::string> entries;
    for (std::uint8_t attribute : screen.attributes) entries.push_back(hexNumber(attribute));
    writeEntries(w, entries, 10);
    w.line("};");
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
    if (screen.runs.empty()) return;
    writeTemplate(w, putRoutine, templateValues(names));
    w.blank();
}

void writeCursesFieldRoutines(SourceWriter& w, const CursesNames& names,
                              std::uint8_t inputFieldColor) {
    auto values = templateValues(names);
    values.emplace_back("$field", hexNumber(inputFieldColor));
    writeTemplate(w, fieldRoutines, values);
    w.blank();
}
