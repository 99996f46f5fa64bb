/* SCREEN.C
 * A screen designed in Kelvastrum: screenpr() draws it and screenin()
 * shows and reads its input fields; main() runs both.
 * Needs these PCIO routines: scr_setup, scr_clr, scr_rowcol, scr_aputs
 * and scr_ci, and the byte variable scr_attr.
 */

extern char scr_attr;

/* Input part: the field variables, and screenin(), which shows every
 * field and then reads each in turn. */
char Name[13];
char City[11];

/* Shows text in a field of len cells, padded with blanks. */
screensh(row, col, text, len)
int row, col, len;
char *text;
{
	char cell[2];
	int i;

	if (row == 24 && col + len == 80)
		len--;	/* writing the last cell would scroll the screen */
	cell[1] = 0;
	scr_rowcol(row, col);
	for (i = 0; i < len; i++) {
		cell[0] = *text ? *text++ : ' ';
		scr_aputs(cell, 0x1F);
	}
}

/* Reads a field of at most len characters; Backspace erases, Enter ends. */
screenrd(row, col, text, len)
int row, col, len;
char *text;
{
	int n, key;

	for (n = 0; text[n]; n++)
		;
	for (;;) {
		screensh(row, col, text, len);
		scr_rowcol(row, col + (n < len ? n : len - 1));
		key = scr_ci();
		if (key == 13)
			return;
		if (key == 8 && n > 0)
			text[--n] = 0;
		else if (key >= 32 && key < 127 && n < len) {
			text[n++] = key;
			text[n] = 0;
		}
	}
}

screenin()
{
	screensh(2, 8, Name, 12);
	screensh(3, 8, City, 10);
	screenrd(2, 8, Name, 12);
	screenrd(3, 8, City, 10);
}

/* Print part: screenpr() draws every character of the screen outside
 * the input fields. */
screenpr()
{
	scr_rowcol(0, 30);
	scr_aputs("CUSTOMER ENTRY", 0x0F);
	scr_rowcol(2, 2);
	scr_aputs("Name:", 0x07);
	scr_rowcol(3, 2);
	scr_aputs("City:", 0x07);
	scr_rowcol(5, 2);
	scr_aputs("Tom's \"&\" shop", 0x8E);
}

main()
{
	scr_setup();
	scr_attr = 0x07;
	scr_clr();
	screenpr();
	screenin();
}
