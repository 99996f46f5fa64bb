/* SCREEN.c
 * A screen designed in Kelvastrum, for a terminal with ncurses. screenPrint()
 * draws it and screenInput() shows and reads its input fields. main() runs
 * both in a terminal of at least 80x25, waits for one more key and prints each
 * field's name and value.
 * Build it with: cc SCREEN.c -lncursesw
 * Run it in a UTF-8 locale to see every glyph.
 */

#define _XOPEN_SOURCE 700	/* the wide-character curses calls */
#define _XOPEN_SOURCE_EXTENDED 1

#include <curses.h>
#include <locale.h>
#include <stdio.h>

void screenPrint(void);
void screenInput(void);

/* The Unicode characters that the screen's code page 437 characters
 * outside ASCII show as; every other code stands for itself. */
static const wchar_t screenGlyphs[256] = {0};

/* The PC attributes the screen shows, blink aside (the foreground in
 * bits 0-3, the background in bits 4-6), and the colour pair of each. */
static const unsigned char screenAttrs[] = {
	0x07, 0x0F, 0x0E, 0x1F,
};
static short screenPairs[sizeof screenAttrs];

/* Sets up the keyboard and gives each attribute a colour pair: the PC
 * colours in curses's order, a bright foreground as colour 8-15 where the
 * terminal has 16 colours, else as bold (bright and dark then share a pair).
 * An attribute that no pair is left for shows in the terminal's colours. */
static void screenStart(void)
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
 * field with its value and then reads each in turn. */
char Name[13];
char City[11];

/* Shows text in a field of len cells in the field colour, padded with
 * blanks. */
static void screenShow(int row, int col, const char *text, int len)
{
	cchar_t cells[80];
	const char *p = text;
	int n;

	for (n = 0; n < len && n < 80; n++) {
		unsigned char code = (unsigned char)(*p != '\0' ? *p++ : ' ');

		screenCell(&cells[n], 0x1F, code);
	}
	mvadd_wchnstr(row, col, cells, n);
}

/* Reads a field of at most len characters into text, showing it as it goes:
 * typing adds to the end, Backspace takes the last character off, Enter ends
 * (the value stays as it was when nothing is typed). */
static void screenRead(int row, int col, char *text, int len)
{
	wint_t key;
	int got, n = 0;

	while (n < len && text[n] != '\0')
		n++;
	for (;;) {
		screenShow(row, col, text, len);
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

void screenInput(void)
{
	screenShow(2, 8, Name, 12);
	screenShow(3, 8, City, 10);
	screenRead(2, 8, Name, 12);
	screenRead(3, 8, City, 10);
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
	screenInput();
	getch();	/* the screen stays until a key is pressed */
	endwin();
	printf("Name=%s\n", Name);
	printf("City=%s\n", City);
	return 0;
}
