"""The floor of a frame: the fewest bytes that take a terminal from the frame it shows to
the next one, computed from the two frames.

The bytes allowed are the terminal's own (term_caps.TermCaps): only cells whose glyph or
pen changes are written (blanks are compared in their whole pen too); each pen change
is its shortest SGR (changed parts only, or a reset and the new pen; foreground and
background in one sequence; the 16-colour codes for palette entries 0-15); a cursor
move is the shortest of CUP, CHA, VPA, CUF/CUB/CUU/CUD, CR, LF and BS (parameters left
at their defaults where that is shorter), or rewriting a few unchanged cells, or none
after the last column where the terminal wraps by itself (am and xenl); runs of
blanks may be erased with EL or ECH (in the pen's colours where the terminal has bce,
from a pen without bold, underline, blinking or reverse video; without bce in any pen,
leaving normal blanks); a repeated character may be sent once with REP. The cells are
visited in screen order, or those in the terminal's current pen first and then the rest
in screen order, whichever is cheaper; at the end the cursor goes where the new frame
has it.

The search keeps the bytes of the way it found, and `floor` plays them on a model of the
terminal to check that they do give the new frame.
"""
import heapq

from vt_model import Screen, erase_is_sure, erase_pen, look

LONGEST_REWRITE = 8  # no move costs more than 8 bytes (ESC [ 25 ; 80 H)
FAR = 10**9
MAX_PEN_GROUPS = 4  # at most this many pens painted one after another,
GROUPED_CELLS = 1000  # in a frame that changes at most this many cells


def number(n):
    """A numeric parameter that defaults to 1: left out when it is 1."""
    return "" if n == 1 else str(n)


class FloorModel:
    def __init__(self, caps):
        self.caps = caps
        self.has = caps.has
        self._sgr_cache = {}
        self._move_cache = {}

    # -- cursor moves ------------------------------------------------------------------

    def move(self, r0, c0, pending, r1, c1):
        """The shortest bytes that move the cursor from (r0, c0) to (r1, c1)."""
        if r0 == r1 and c0 == c1 and not pending:
            return ""
        key = (r0, c0, pending, r1, c1)
        cached = self._move_cache.get(key)
        if cached is not None:
            return cached
        has = self.has
        options = []
        if has["cup"]:
            options.append("\x1b[" + number(r1 + 1) + ("" if c1 == 0 else ";" + str(c1 + 1)) + "H")
        along = []
        if not pending and c0 == c1:
            along.append("")
        if has["cr"] and c1 == 0:
            along.append("\r")
        elif has["cr"] and has["cuf"]:
            along.append("\r\x1b[" + number(c1) + "C")
        if has["hpa"]:
            along.append("\x1b[" + number(c1 + 1) + "G")
        if not pending and c1 > c0 and has["cuf"]:
            along.append("\x1b[" + number(c1 - c0) + "C")
        if not pending and c1 < c0:
            if has["cub1"]:
                along.append("\b" * (c0 - c1))
            if has["cub"]:
                along.append("\x1b[" + number(c0 - c1) + "D")
        updown = []
        if r0 == r1:
            updown.append("")
        elif r1 > r0:
            if has["cud1"]:
                updown.append("\n" * (r1 - r0))
            if has["cud"]:
                updown.append("\x1b[" + number(r1 - r0) + "B")
        elif has["cuu"]:
            updown.append("\x1b[" + number(r0 - r1) + "A")
        if has["vpa"] and r0 != r1:
            updown.append("\x1b[" + number(r1 + 1) + "d")
        if along and updown:
            options.append(min(along, key=len) + min(updown, key=len))
        best = min(options, key=len)
        self._move_cache[key] = best
        return best

    # -- pens --------------------------------------------------------------------------

    def colour(self, value, background):
        if value is None:
            return "49" if background else "39"
        if isinstance(value, tuple):
            return ("48:2:" if background else "38:2:") + ":".join(str(v) for v in value)
        if value < 8:
            return ("4" if background else "3") + str(value)
        if value < 16 and self.caps.bright:
            return ("10" if background else "9") + str(value - 8)
        return ("48;5;" if background else "38;5;") + str(value)

    def sgr(self, before, after):
        """The shortest SGR from pen before (None: not known) to pen after."""
        if before == after:
            return ""
        key = (before, after)
        cached = self._sgr_cache.get(key)
        if cached is not None:
            return cached
        fg, bg, bold, underline, blink, reverse = after
        full = ["0"]
        if fg is not None:
            full.append(self.colour(fg, False))
        if bg is not None:
            full.append(self.colour(bg, True))
        full += [code for on, code in ((bold, "1"), (underline, "4"), (blink, "5"), (reverse, "7")) if on]
        best = "\x1b[" + (";".join(full) if len(full) > 1 else "") + "m"
        if before is not None:
            changed = []
            if before[0] != fg:
                changed.append(self.colour(fg, False))
            if before[1] != bg:
                changed.append(self.colour(bg, True))
            for i, on, off in ((2, "1", "22"), (3, "4", "24"), (4, "5", "25"), (5, "7", "27")):
                if before[i] != after[i]:
                    changed.append(on if after[i] else off)
            step = "\x1b[" + ";".join(changed) + "m"
            if len(step) <= len(best):
                best = step
        self._sgr_cache[key] = best
        return best

    # -- the floor -----------------------------------------------------------------------

    def floor(self, before, after, verify=True):
        """Bytes from snapshot `before` (what the terminal shows) to snapshot `after`."""
        frame = _Frame(self, before, after)
        visibility = 0
        if after.cursor_visible != before.cursor_visible:
            visibility = self.caps.cnorm if after.cursor_visible else self.caps.civis
        start = {(before.row, before.col, before.pending, before.pen): (0, None)}
        best = frame.finish(frame.plan(start, frame.needed, erase=True))
        # The cells in the current pen first; or each pen's cells in turn, when only a few
        # pens change.
        order = [before.pen] if before.pen is not None else []
        best = min(best, frame.in_order(order, start), key=lambda found: found[0])
        for i, needed in enumerate(frame.needed):
            if needed and frame.looks[i][0] != "blank" and len(order) <= MAX_PEN_GROUPS:
                if not any(frame.paintable_in(i, pen) for pen in order):
                    order.append(frame.pens[i])
        if 2 <= len(order) <= MAX_PEN_GROUPS and sum(frame.needed) <= GROUPED_CELLS:
            best = min(best, frame.in_order(order, start), key=lambda found: found[0])
        cost, node = best
        if verify:
            self.check(before, after, unwind(node), cost)
        return cost + visibility

    def check(self, before, after, sent, cost):
        screen = Screen(before.rows, before.cols, self.caps.bce)
        screen.cells = [list(row) for row in before.cells]
        screen.row, screen.col, screen.pending, screen.pen = before.row, before.col, before.pending, before.pen
        sent = sent.encode("utf-8")
        if len(sent) != cost:
            raise AssertionError("the floor counted %d bytes for %d" % (cost, len(sent)))
        screen.feed(sent)
        shown = screen.snapshot()
        if shown.looks() != after.looks() or (after.cursor_visible and (shown.row, shown.col) != (after.row, after.col)):
            raise AssertionError("the floor's own bytes do not give the frame: %r" % sent[:200])


def unwind(node):
    parts = []
    while node is not None:
        node, piece = node
        parts.append(piece)
    return "".join(reversed(parts))


class _Frame:
    def __init__(self, model, before, after):
        self.model = model
        self.rows, self.cols = after.rows, after.cols
        self.bce = model.caps.bce
        self.glyphs = [g for row in after.cells for g, _ in row]
        self.pens = [p for row in after.cells for _, p in row]
        self.looks = [look(g, p) for g, p in zip(self.glyphs, self.pens)]
        shown = [look(g, p) for row in before.cells for g, p in row]
        self.needed = [a != b for a, b in zip(shown, self.looks)]
        # For each cell, the next cell along its row that is not a blank.
        self.next_ink = [None] * len(self.looks)
        for row in range(self.rows):
            ink = None
            for c in range(self.cols - 1, -1, -1):
                i = row * self.cols + c
                self.next_ink[i] = ink
                if self.looks[i][0] != "blank":
                    ink = i
        self.final = (after.row, after.col) if after.cursor_visible else None

    def in_order(self, order, start):
        """Each pen's changed cells in turn (no erases), then the rest: (cost, node)."""
        done = [False] * len(self.needed)
        states = start
        for pen in order:
            chosen = [n and not d and self.paintable_in(i, pen)
                      for i, (n, d) in enumerate(zip(self.needed, done))]
            if not any(chosen):
                continue
            others = [n and not d and not c for n, d, c in zip(self.needed, done, chosen)]
            states = self.plan(states, chosen, erase=False, untouchable=others)
            done = [d or c for d, c in zip(done, chosen)]
        if not any(done):
            return (FAR, None)
        rest = [n and not d for n, d in zip(self.needed, done)]
        return self.finish(self.plan(states, rest, erase=True) if any(rest) else states)

    def paintable_in(self, i, pen):
        return look(self.glyphs[i], pen) == self.looks[i]

    def glyph(self, i):
        return " " if self.looks[i][0] == "blank" else self.glyphs[i]

    def glyph_bytes(self, i):
        return 1 if self.looks[i][0] == "blank" else len(self.glyphs[i].encode("utf-8"))

    def pens_for(self, i, pen):
        """(pen, SGR to it) that show cell i, starting from pen."""
        target = self.pens[i]
        sgr = self.model.sgr
        if self.looks[i][0] == "blank":
            if pen is not None and look(" ", pen) == self.looks[i]:
                return [(pen, "")]
            # A blank takes its own pen, the pen it has with the blank's background, or
            # the pen of the next character along, which then needs no change.
            candidates = [target]
            if pen is not None:
                candidates.append((pen[0], target[1], pen[2], target[3], pen[4], target[5]))
            if self.next_ink[i] is not None:
                candidates.append(self.pens[self.next_ink[i]])
            options = []
            for candidate in candidates:
                if look(" ", candidate) == self.looks[i] and all(candidate != o for o, _ in options):
                    options.append((candidate, sgr(pen, candidate)))
            return options
        return [(target, sgr(pen, target))]

    def after(self, row, col):
        """The cursor after writing (row, col): (row, col, pending)."""
        return (row, col + 1, False) if col + 1 < self.cols else (row, col, True)

    def plan(self, starts, needed, erase, untouchable=None):
        """Cheapest ways to paint the needed cells from the start states; returns the end
        states {(row, col, pending, pen): (cost, node)}."""
        cols, rows, total = self.cols, self.rows, self.rows * self.cols
        untouchable = untouchable or [False] * total
        model = self.model
        next_needed = [None] * (total + 1)
        for i in range(total - 1, -1, -1):
            next_needed[i] = i if needed[i] else next_needed[i + 1]
        row_cache = {}

        def next_from(row, col, cleared):
            """The next cell at or after (row, col) that still needs painting; past the
            row's end, the first of the rows below."""
            if col >= cols:
                return next_needed[(row + 1) * cols] if row + 1 < rows else None
            if cleared is None:
                return next_needed[row * cols + col]
            table = row_cache.get((row, cleared))
            if table is None:
                table = [None] * (cols + 1)
                table[cols] = next_needed[(row + 1) * cols] if row + 1 < rows else None
                for c in range(cols - 1, -1, -1):
                    i = row * cols + c
                    table[c] = i if self.looks[i] != cleared else table[c + 1]
                row_cache[(row, cleared)] = table
            return table[col]

        def is_needed(i, cleared):
            return needed[i] if cleared is None else self.looks[i] != cleared

        # A position is row * (cols + 1) + col; col == cols is after the row's last cell.
        states = {}  # position -> {(pen, cleared): (cost, node)}
        heap = []
        ends = {}

        def add(pos, pen, cleared, cost, node, piece):
            bucket = states.get(pos)
            if bucket is None:
                bucket = states[pos] = {}
                heapq.heappush(heap, pos)
            key = (pen, cleared)
            if cost < bucket.get(key, (FAR,))[0]:
                bucket[key] = (cost, (node, piece))

        def end(spot, pen, cost, node):
            key = spot + (pen,)
            if cost < ends.get(key, (FAR,))[0]:
                ends[key] = (cost, node)

        def jump(spot, pen, cleared, cost, node, target, from_row):
            """Moves from the cursor to the cell target, or to one of the few unchanged
            cells before it in its row, to write them again."""
            if target is None:
                end(spot, pen, cost, node)
                return
            row, col, pending = spot
            trow, tcol = divmod(target, cols)
            keep = cleared if trow == from_row else None
            for back in range(0, LONGEST_REWRITE + 1):
                land = tcol - back
                if land < 0:
                    break
                if back:
                    j = trow * cols + land
                    if untouchable[j] or is_needed(j, keep) or (trow == row and land <= col and not pending):
                        break
                if land == 0 and pending and model.caps.wrap and trow == row + 1:
                    # The glyph written next wraps to the start of the row by itself.
                    j = trow * cols
                    for new_pen, change in self.pens_for(j, pen):
                        glyph = change + self.glyph(j)
                        size = len(change) + self.glyph_bytes(j)
                        add(j + trow + 1, new_pen, keep, cost + size, node, glyph)
                        if model.has["rep"]:
                            self.repeats(j, new_pen, cost + size, node, glyph, keep, needed,
                                         untouchable, add)
                piece = model.move(row, col, pending, trow, land)
                add(trow * (cols + 1) + land, pen, keep, cost + len(piece), node, piece)

        first = next_needed[0]
        for (row, col, pending, pen), (cost, node) in starts.items():
            jump((row, col, pending), pen, None, cost, node, first, -1)
            if not pending and (first is None or first >= row * cols + col):
                add(row * (cols + 1) + col, pen, None, cost, node, "")  # to write on from there

        while heap:
            pos = heapq.heappop(heap)
            bucket = states.pop(pos)
            row, col = divmod(pos, cols + 1)
            best = dict(prune(model, bucket))
            work = list(best)
            while work:
                key = work.pop()
                pen, cleared = key
                cost, node = best[key]
                if col == cols:
                    jump(self.after(row, cols - 1), pen, cleared, cost, node,
                         next_from(row, cols, cleared), row)
                    continue
                i = row * cols + col
                here = is_needed(i, cleared)
                nxt = next_from(row, col, cleared) if here else next_from(row, col + 1, cleared)
                if not here:
                    jump((row, col, False), pen, cleared, cost, node, nxt, row)
                if untouchable[i]:
                    continue
                in_row = nxt is not None and nxt // cols == row
                if here or (in_row and nxt - i <= LONGEST_REWRITE):
                    for new_pen, change in self.pens_for(i, pen):
                        piece = change + self.glyph(i)
                        size = len(change) + self.glyph_bytes(i)
                        add(pos + 1, new_pen, cleared, cost + size, node, piece)
                        if model.has["rep"]:
                            self.repeats(i, new_pen, cost + size, node, piece, cleared, needed,
                                         untouchable, add)
                if not erase or not (here or in_row):
                    continue
                # Erase to the end of the row, or a run of blanks, in this pen or another.
                pens = [(pen, "")] if pen is not None else []
                if self.looks[i][0] == "blank":
                    pens += [p for p in self.pens_for(i, pen) if p[0] != pen]
                for new_pen, change in pens:
                    if not erase_is_sure(new_pen, self.bce):
                        continue
                    erased = look(" ", erase_pen(new_pen, self.bce))
                    if model.has["el"] and erased != cleared and any_needed_as(
                            self, row, col, erased, cleared, needed):
                        erased_key = (new_pen, erased)
                        piece = change + "\x1b[K"
                        if cost + len(piece) < best.get(erased_key, (FAR,))[0]:
                            best[erased_key] = (cost + len(piece), (node, piece))
                            work.append(erased_key)
                    if model.has["ech"] and self.looks[i] == erased:
                        last, c = None, col
                        while c < cols and self.looks[row * cols + c] == erased:
                            if is_needed(row * cols + c, cleared):
                                last = c
                            c += 1
                        if last is not None:
                            piece = change + "\x1b[" + number(last - col + 1) + "X"
                            jump((row, col, False), new_pen, cleared, cost + len(piece),
                                 (node, piece), next_from(row, last + 1, cleared), row)
        return ends

    def repeats(self, i, pen, cost, node, piece, cleared, needed, untouchable, add):
        cols = self.cols
        row, col = divmod(i, cols)
        run_look = self.looks[i]
        last_needed, c = None, col
        while c < cols and self.looks[row * cols + c] == run_look and not untouchable[row * cols + c]:
            j = row * cols + c
            if (needed[j] if cleared is None else self.looks[j] != cleared):
                last_needed = c
            c += 1
        length = c - col
        if length < 2 or last_needed is None:
            return
        for count in {length, last_needed - col + 1}:
            # None that stops just before the last column (libvterm wraps after it).
            if count >= 2 and col + count != cols - 1:
                rep = "\x1b[" + number(count - 1) + "b"
                add(row * (cols + 1) + col + count, pen, cleared, cost + len(rep), node, piece + rep)

    def finish(self, ends):
        """The cheapest end with the final cursor move: (cost, node)."""
        best = (FAR, None)
        for (row, col, pending, pen), (cost, node) in ends.items():
            if self.final is not None:
                piece = self.model.move(row, col, pending, *self.final)
                cost, node = cost + len(piece), (node, piece)
            if cost < best[0]:
                best = (cost, node)
        return best


def any_needed_as(frame, row, col, erased, cleared, needed):
    """Whether erasing from (row, col) to the end of the row does any needed work."""
    cols = frame.cols
    for c in range(col, cols):
        i = row * cols + c
        if frame.looks[i] == erased and (needed[i] if cleared is None else frame.looks[i] != cleared):
            return True
    return False


def prune(model, bucket):
    """Drops the states another state reaches for no more than their cost (by changing
    pen); returns the rest."""
    items = sorted(bucket.items(), key=lambda kv: kv[1][0])
    kept = []
    for (pen, cleared), (cost, node) in items:
        if any(kc == cleared and kcost + len(model.sgr(kpen, pen)) <= cost
               for (kpen, kc), (kcost, _) in kept):
            continue
        kept.append(((pen, cleared), (cost, node)))
    return kept
