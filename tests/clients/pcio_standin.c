/* Stand-in for the PCIO screen library in the client tests.
 *
 * The routines draw into an 80 x 25 cell array instead of the display; scr_ci takes
 * its keys from the file named by PCIO_KEYS; at the end the cells go to the file named
 * by PCIO_DUMP: 4000 bytes (character, attribute, row by row) and then a line
 * "scrolls=N ended=normal" (or "ended=nokeys" when scr_ci ran out of keys).
 *
 * scr_aputs behaves as PCIO's does: a line feed starts a new line, the cursor wraps
 * at column 80, and moving past the last row scrolls the screen up at once (so
 * writing the bottom-right cell scrolls). The cells start as '~' in 0x4E, so that a
 * program that does not clear the screen shows it.
 */
#include <stdio.h>
#include <stdlib.h>

char scr_attr = 7;

static unsigned char cells[25][80][2];
static int cursorRow, cursorCol, scrolls;
static unsigned char keys[4096];
static long keyCount, keyPos;
static const char *ended = "normal";

static void dump(void)
{
	const char *name = getenv("PCIO_DUMP");
	FILE *f;

	if (name == NULL || (f = fopen(name, "wb")) == NULL)
		return;
	fwrite(cells, 1, sizeof cells, f);
	fprintf(f, "scrolls=%d ended=%s\n", scrolls, ended);
	fclose(f);
}

static void scrollUp(void)
{
	int r, c;

	for (r = 0; r < 24; r++)
		for (c = 0; c < 80; c++) {
			cells[r][c][0] = cells[r + 1][c][0];
			cells[r][c][1] = cells[r + 1][c][1];
		}
	for (c = 0; c < 80; c++) {
		cells[24][c][0] = ' ';
		cells[24][c][1] = (unsigned char)scr_attr;
	}
	scrolls++;
}

static void newLine(void)
{
	cursorCol = 0;
	if (++cursorRow > 24) {
		cursorRow = 24;
		scrollUp();
	}
}

int scr_setup(void)
{
	const char *name = getenv("PCIO_KEYS");
	FILE *f;
	int r, c;

	for (r = 0; r < 25; r++)
		for (c = 0; c < 80; c++) {
			cells[r][c][0] = '~';
			cells[r][c][1] = 0x4E;
		}
	if (name != NULL && (f = fopen(name, "rb")) != NULL) {
		keyCount = (long)fread(keys, 1, sizeof keys, f);
		fclose(f);
	}
	atexit(dump);
	return 0;
}

int scr_clr(void)
{
	int r, c;

	for (r = 0; r < 25; r++)
		for (c = 0; c < 80; c++) {
			cells[r][c][0] = ' ';
			cells[r][c][1] = (unsigned char)scr_attr;
		}
	cursorRow = cursorCol = 0;
	return 0;
}

int scr_rowcol(int row, int col)
{
	cursorRow = row;
	cursorCol = col;
	return 0;
}

int scr_aputs(char *text, int attr)
{
	for (; *text; text++) {
		if (*text == '\n') {
			newLine();
			continue;
		}
		cells[cursorRow][cursorCol][0] = (unsigned char)*text;
		cells[cursorRow][cursorCol][1] = (unsigned char)attr;
		if (++cursorCol > 79)
			newLine();
	}
	return 0;
}

int scr_ci(void)
{
	if (keyPos >= keyCount) {
		ended = "nokeys";
		exit(3);
	}
	return keys[keyPos++];
}
