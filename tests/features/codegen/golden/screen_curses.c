/* SCREEN.c
 * A screen designed in Kelvastrum, for a terminal with ncurses. screenPrint()
 * draws it and screenInput() lets the user fill in its input fields: Tab and
 * Down go to the next field, Shift-Tab and Up to the previous, Enter on the
 * last field ends (0), Esc ends leaving the values as they were (1). main()
 * runs both in a terminal of at least 80x25 and prints each field's name and
 * value, or exits with 1 after Esc.
 * Build it with: cc SCREEN.c -lncursesw
 * Run it in a UTF-8 locale to see every glyph.
 */

#define _XOPEN_SOURCE 700	/* the wide-character curses calls */
#define _XOPEN_SOURCE_EXTENDED 1

#include <curses.h>
#include <locale.h>
#include <stdio.h>

void screenStart(void);
void screenPrint(void);
int screenInput(void);

/* The Unicode characters that the screen's code page 437 characters
 * outside ASCII show as; every other code stands for itself. */
static const wchar_t screenGlyphs[256] = {0};

/* The PC attributes the screen shows, blink aside (the foreground in
 * bits 0-3, the background in bits 4-6), and the colour pair of each. */
static const unsigned char screenAttrs[] = {
	0x07, 0x0F, 0x0E, 0x1F,
};
static short screenPairs[sizeof screenAttrs];

/* Sets up the keyboard (Esc is taken at once, not after a wait for the
 * rest of a key's sequence) and gives each attribute a colour pair: the PC
 * colours in curses's order, a bright foreground as colour 8-15 where the
 * terminal has 16 colours, else as bold (bright and dark then share a pair).
 * An attribute that no pair is left for shows in the terminal's colours. */
void screenStart(void)
{
	static const short colors[8] = {
		COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
		COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE
	};
	int wanted[sizeof screenAttrs];
	short next = 1;
	unsigned i, j;

	cbreak();
	noecho();
	nonl();
	keypad(stdscr, TRUE);
	set_escdelay(25);
	if (!has_colors() || start_color() == ERR)
		return;
	for (i = 0; i < sizeof screenAttrs; i++) {
		short fg = colors[screenAttrs[i] & 7];
		short bg = colors[screenAttrs[i] >> 4 & 7];

		if ((screenAttrs[i] & 8) && COLORS >= 16)
			fg = (short)(fg + 8);
		wanted[i] = fg * 16 + bg;
		for (j = 0; j < i; j++)
			if (wanted[j] == wanted[i])
				screenPairs[i] = screenPairs[j];
		if (screenPairs[i] == 0 && next < COLOR_PAIRS &&
			init_pair(next, fg, bg) == OK)
			screenPairs[i] = next++;
	}
}

/* Makes one cell: a code page 437 character in a PC attribute (blink in
 * bit 7). */
static void screenCell(cchar_t *cell, int attr, unsigned char code)
{
	wchar_t glyph[2];
	attr_t look = (attr & 0x80) ? A_BLINK : A_NORMAL;
	short pair = 0;
	unsigned i;

	for (i = 0; i < sizeof screenAttrs; i++)
		if (screenAttrs[i] == (attr & 0x7F))
			pair = screenPairs[i];
	if ((attr & 8) && COLORS < 16)
		look |= A_BOLD;
	glyph[0] = screenGlyphs[code];
	if (glyph[0] == 0)
		glyph[0] = (wchar_t)code;
	glyph[1] = L'\0';
	setcchar(cell, glyph, look, pair, NULL);
}

/* Draws text, code page 437 characters, from row, col on in a PC attribute.
 * The cells are written in place: nothing wraps or scrolls, not even in the
 * last cell. */
static void screenPut(int row, int col, int attr, const char *text)
{
	cchar_t cells[80];
	int n;

	for (n = 0; text[n] != '\0' && col + n < 80; n++)
		screenCell(&cells[n], attr, (unsigned char)text[n]);
	mvadd_wchnstr(row, col, cells, n);
}

/* Input part: the field variables, and screenInput(), which shows every
 * field with its value and lets the user fill them in. */
char Name[13];
char City[11];

/* Where each field stands, its length and its variable. */
static const struct {
	int row, col, len;
	char *text;
} screenFields[] = {
	{2, 8, 12, Name},
	{3, 8, 10, City},
};

/* Shows text in the cells of field at, in the field colour, padded with
 * blanks. */
static void screenShow(int at, const char *text)
{
	cchar_t cells[80];
	int n;

	for (n = 0; n < screenFields[at].len; n++) {
		unsigned char code = (unsigned char)(*text ? *text++ : ' ');

		screenCell(&cells[n], 0x1F, code);
	}
	mvadd_wchnstr(screenFields[at].row, screenFields[at].col,
		cells, n);
}

/* Lets the user fill in the fields, each showing its variable's value:
 * typing inserts at the cursor up to the field's length, Left, Right, Home
 * and End move within the field, Backspace and Del erase, Tab and Down go
 * to the next field, Shift-Tab and Up to the previous one, Enter to the next
 * and, on the last field, ends. Returns 0 then, the values stored in the
 * variables, or 1 after Esc, the variables left as they were. */
int screenInput(void)
{
	static char work[sizeof screenFields /
		sizeof screenFields[0]][81];
	const int count = (int)(sizeof work / sizeof work[0]);
	int at, pos, len, width, row, col, i, got, fn, step;
	char *text;
	wint_t key;

	for (at = 0; at < count; at++) {
		text = screenFields[at].text;
		width = screenFields[at].len;
		for (len = 0; len < width && text[len] != '\0'; len++)
			work[at][len] = text[len];
		work[at][len] = '\0';
		screenShow(at, work[at]);
	}
	at = 0;
	for (pos = 0; work[0][pos] != '\0'; pos++)
		;
	curs_set(1);
	for (;;) {
		text = work[at];
		width = screenFields[at].len;
		row = screenFields[at].row;
		col = screenFields[at].col;
		for (len = 0; text[len] != '\0'; len++)
			;
		screenShow(at, text);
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
		for (i = 0; i <= screenFields[at].len; i++)
			screenFields[at].text[i] = work[at][i];
	return 0;
}

/* Print part: screenPrint() clears the screen with the blank cell and draws
 * every other cell outside the input fields. */
void screenPrint(void)
{
	cchar_t blank;

	screenCell(&blank, 0x07, 0x20);
	bkgrndset(&blank);
	erase();
	screenPut(0, 30, 0x0F, "CUSTOMER ENTRY");
	screenPut(2, 2, 0x07, "Name:");
	screenPut(3, 2, 0x07, "City:");
	screenPut(5, 2, 0x8E, "Tom's \"&\" shop");
	refresh();
}

int main(void)
{
	setlocale(LC_ALL, "");
	initscr();
	if (LINES < 25 || COLS < 80) {
		endwin();
		fputs("This screen needs a terminal of at least 80 columns"
		    " and 25 lines.\n", stderr);
		return 1;
	}
	screenStart();
	screenPrint();
	if (screenInput() != 0) {	/* Esc */
		endwin();
		return 1;
	}
	endwin();
	printf("Name=%s\n", Name);
	printf("City=%s\n", City);
	return 0;
}
