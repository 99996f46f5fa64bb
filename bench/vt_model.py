"""A model of a terminal as its terminfo entry describes it: what the screen shows after
a stream of bytes. It knows the sequences an ECMA-48 terminal of the xterm family takes
(cursor moves, erases, REP, SGR with 256 and direct colours, the alternate screen, a
scroll region and scrolling in it) and ignores mode switches and queries it has no use
for; anything else it cannot place is counted in `unknown`, so a benchmark notices
when the model and the program disagree.

A pen is a tuple (fg, bg, bold, underline, blink, reverse); a colour is None (the
terminal's default), a palette index, or an (r, g, b) tuple.
"""

import codecs

DEFAULT_PEN = (None, None, False, False, False, False)
BLANK_GLYPHS = (" ", "\u00a0")


def look(glyph, pen):
    """What the terminal holds in a cell: the glyph (every blank as one) and the whole
    pen, so blanks that differ only in foreground are different cells."""
    return (("blank",) if glyph in BLANK_GLYPHS else (glyph,)) + tuple(pen)


def erase_pen(pen, bce):
    """The pen an erase leaves in the cells: the colours (with bce), nothing else."""
    return (pen[0], pen[1], False, False, False, False) if bce else DEFAULT_PEN


def erase_is_sure(pen, bce):
    """Whether terminals agree on what an erase in this pen leaves: with bce, they
    differ when the pen has bold, an underline, blinking or reverse video."""
    return not bce or not any(pen[2:])


class Snapshot:
    """A copy of what a terminal shows: cells, cursor, pen."""

    def __init__(self, screen):
        self.rows, self.cols = screen.rows, screen.cols
        self.cells = [list(row) for row in screen.cells]
        self.row, self.col, self.pending = screen.row, screen.col, screen.pending
        self.pen = screen.pen
        self.cursor_visible = screen.cursor_visible

    def looks(self):
        return [[look(g, p) for g, p in row] for row in self.cells]

    def text(self, row):
        return "".join(g for g, _ in self.cells[row])


class Screen:
    def __init__(self, rows, cols, bce):
        self.rows, self.cols, self.bce = rows, cols, bce
        self.unknown = []
        self.bells = 0
        self._reset()
        self._decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self._state = "ground"
        self._sequence = ""

    def _reset(self):
        self.cells = [[(" ", DEFAULT_PEN)] * self.cols for _ in range(self.rows)]
        self.saved_main = None
        self.row = self.col = 0
        self.pending = False
        self.pen = DEFAULT_PEN
        self.cursor_visible = True
        self.last_glyph = None
        self.saved_cursor = (0, 0, DEFAULT_PEN)
        self.top, self.bottom = 0, self.rows - 1  # the scroll region

    def snapshot(self):
        return Snapshot(self)

    def resize(self, rows, cols):
        cells = [[(" ", DEFAULT_PEN)] * cols for _ in range(rows)]
        for r in range(min(rows, self.rows)):
            for c in range(min(cols, self.cols)):
                cells[r][c] = self.cells[r][c]
        self.rows, self.cols, self.cells = rows, cols, cells
        self.top, self.bottom = 0, rows - 1
        self.row, self.col = min(self.row, rows - 1), min(self.col, cols - 1)
        self.pending = False

    # -- input -----------------------------------------------------------------------

    def feed(self, data):
        for ch in self._decoder.decode(data):
            self._step(ch)

    def _step(self, ch):
        state = self._state
        if state == "ground":
            if ch == "\x1b":
                self._state = "escape"
            elif ord(ch) < 0x20 or ch == "\x7f":
                self._control(ch)
            else:
                self._print(ch)
        elif state == "escape":
            if ch == "[":
                self._state, self._sequence = "csi", ""
            elif ch in "P]^_X":
                self._state = "string"
            elif ch in "()*+#%":
                self._state = "charset"
            else:
                self._state = "ground"
                self._escape(ch)
        elif state == "charset":
            self._state = "ground"
        elif state == "string":
            if ch == "\x1b":
                self._state = "string-escape"
            elif ch == "\x07":
                self._state = "ground"
        elif state == "string-escape":
            self._state = "ground" if ch == "\\" else "string"
        elif state == "csi":
            if "\x40" <= ch <= "\x7e":
                self._state = "ground"
                self._csi(self._sequence, ch)
            else:
                self._sequence += ch

    def _control(self, ch):
        if ch == "\r":
            self.col, self.pending = 0, False
        elif ch == "\n":
            self._line_feed()
        elif ch == "\b":
            self.col, self.pending = max(0, self.col - 1), False
        elif ch == "\x07":
            self.bells += 1
        elif ch in "\x0e\x0f":
            pass
        else:
            self.unknown.append(repr(ch))

    def _line_feed(self):
        self.pending = False
        if self.row == self.bottom:
            self._scroll(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _scroll(self, count):
        """Scrolls the region up by count rows (down for a negative count); the rows that
        come in are erased."""
        blank = [(" ", erase_pen(self.pen, self.bce))] * self.cols
        band = self.cells[self.top:self.bottom + 1]
        count = max(-len(band), min(len(band), count))
        if count > 0:
            band = band[count:] + [list(blank) for _ in range(count)]
        else:
            band = [list(blank) for _ in range(-count)] + band[:len(band) + count]
        self.cells[self.top:self.bottom + 1] = band

    def _print(self, ch):
        if self.pending:
            self.col = 0
            self._line_feed()
        self.cells[self.row][self.col] = (ch, self.pen)
        self.last_glyph = ch
        if self.col == self.cols - 1:
            self.pending = True
        else:
            self.col += 1

    def _escape(self, ch):
        if ch == "7":
            self.saved_cursor = (self.row, self.col, self.pen)
        elif ch == "8":
            self.row, self.col, self.pen = self.saved_cursor
            self.pending = False
        elif ch == "D":
            self._line_feed()
        elif ch == "E":
            self.col = 0
            self._line_feed()
        elif ch == "M":
            self.pending = False
            if self.row == self.top:
                self._scroll(-1)
            else:
                self.row = max(0, self.row - 1)
        elif ch == "c":
            self._reset()
        elif ch in "=>\\":
            pass
        else:
            self.unknown.append("ESC " + ch)

    # -- control sequences -----------------------------------------------------------

    def _csi(self, body, final):
        private = body[:1] if body[:1] and body[:1] in "?>=<" else ""
        body = body[len(private):]
        intermediate = ""
        while body and body[-1] in " !\"#$%&'()*+,-./":
            intermediate = body[-1] + intermediate
            body = body[:-1]
        params = [p for p in body.split(";")] if body else []

        def num(i, default=1):
            if i < len(params) and params[i].split(":")[0] != "":
                value = int(params[i].split(":")[0])
                return value if value != 0 or default == 0 else default
            return default

        if intermediate or (private and private in ">=<"):
            return  # queries and cursor styles
        if private == "?":
            if final in "hl":
                for p in params:
                    self._mode(int(p or 0), final == "h")
            elif final not in "pnc":  # queries, and the console's cursor shape
                self.unknown.append("CSI ?" + body + final)
            return
        r, c = self.row, self.col
        if final in "Hf":
            self._goto(num(0) - 1, num(1) - 1)
        elif final == "A":
            self._goto(r - num(0), c)
        elif final in "Be":
            self._goto(r + num(0), c)
        elif final in "Ca":
            self._goto(r, c + num(0))
        elif final == "D":
            self._goto(r, c - num(0))
        elif final in "G`":
            self._goto(r, num(0) - 1)
        elif final == "d":
            self._goto(num(0) - 1, c)
        elif final == "E":
            self._goto(r + num(0), 0)
        elif final == "F":
            self._goto(r - num(0), 0)
        elif final == "K":
            self._erase_line(num(0, 0))
        elif final == "J":
            self._erase_display(num(0, 0))
        elif final == "X":
            self._fill(r, c, min(self.cols, c + num(0)))
        elif final == "b":
            if self.last_glyph is not None:
                for _ in range(num(0)):
                    self._print(self.last_glyph)
        elif final == "m":
            self._sgr(params)
        elif final == "@":
            row = self.cells[r]
            n = min(num(0), self.cols - c)
            self.cells[r] = row[:c] + [(" ", erase_pen(self.pen, self.bce))] * n + row[c:-n]
        elif final == "P":
            row = self.cells[r]
            n = min(num(0), self.cols - c)
            self.cells[r] = row[:c] + row[c + n:] + [(" ", erase_pen(self.pen, self.bce))] * n
        elif final == "r":
            top, bottom = num(0) - 1, num(1, self.rows) - 1
            if 0 <= top < bottom < self.rows:
                self.top, self.bottom = top, bottom
                self._goto(0, 0)
        elif final == "S":
            self._scroll(num(0))
        elif final == "T":
            self._scroll(-num(0))
        elif final == "s":
            self.saved_cursor = (self.row, self.col, self.pen)
        elif final == "u":
            self.row, self.col, self.pen = self.saved_cursor
        elif final in "tnhlq":
            pass  # window operations, reports, modes
        else:
            self.unknown.append("CSI " + body + final)

    def _goto(self, row, col):
        self.row = max(0, min(self.rows - 1, row))
        self.col = max(0, min(self.cols - 1, col))
        self.pending = False

    def _fill(self, row, start, end):
        blank = (" ", erase_pen(self.pen, self.bce))
        for c in range(start, end):
            self.cells[row][c] = blank

    def _erase_line(self, how):
        self.pending = False
        if how == 0:
            self._fill(self.row, self.col, self.cols)
        elif how == 1:
            self._fill(self.row, 0, self.col + 1)
        else:
            self._fill(self.row, 0, self.cols)

    def _erase_display(self, how):
        rows = {0: range(self.row + 1, self.rows), 1: range(0, self.row)}.get(how, range(self.rows))
        if how == 0:
            self._fill(self.row, self.col, self.cols)
        elif how == 1:
            self._fill(self.row, 0, self.col + 1)
        for r in rows:
            self._fill(r, 0, self.cols)

    def _mode(self, mode, on):
        if mode == 25:
            self.cursor_visible = on
        elif mode in (47, 1047, 1049):
            if on and self.saved_main is None:
                self.saved_main = (self.cells, self.row, self.col)
                self.cells = [[(" ", DEFAULT_PEN)] * self.cols for _ in range(self.rows)]
            elif not on and self.saved_main is not None:
                self.cells, self.row, self.col = self.saved_main
                self.saved_main = None

    def _sgr(self, params):
        fg, bg, bold, underline, blink, reverse = self.pen
        params = params or ["0"]
        i = 0
        while i < len(params):
            parts = params[i].split(":")
            code = int(parts[0] or 0)
            if code in (38, 48):
                if len(parts) > 1:  # colon form: 38:5:n or 38:2:r:g:b (or 38:2::r:g:b)
                    values = [int(v or 0) for v in parts[1:]]
                    if values[0] == 5:
                        colour = values[1]
                    else:
                        colour = tuple(values[-3:])
                else:
                    kind = int(params[i + 1])
                    if kind == 5:
                        colour = int(params[i + 2])
                        i += 2
                    else:
                        colour = tuple(int(v) for v in params[i + 2:i + 5])
                        i += 4
                if code == 38:
                    fg = colour
                else:
                    bg = colour
            elif code == 0:
                fg, bg, bold, underline, blink, reverse = DEFAULT_PEN
            elif code == 1:
                bold = True
            elif code == 22:
                bold = False
            elif code == 4:
                underline = True
            elif code == 24:
                underline = False
            elif code == 5:
                blink = True
            elif code == 25:
                blink = False
            elif code == 7:
                reverse = True
            elif code == 27:
                reverse = False
            elif 30 <= code <= 37:
                fg = code - 30
            elif code == 39:
                fg = None
            elif 40 <= code <= 47:
                bg = code - 40
            elif code == 49:
                bg = None
            elif 90 <= code <= 97:
                fg = code - 90 + 8
            elif 100 <= code <= 107:
                bg = code - 100 + 8
            elif code in (2, 3, 8, 9, 10, 23, 28, 29):
                pass  # faint, italic, hidden, struck, fonts: never shown by the program
            else:
                self.unknown.append("SGR %d" % code)
            i += 1
        self.pen = (fg, bg, bold, underline, blink, reverse)
