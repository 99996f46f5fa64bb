"""The floor of a frame: the fewest bytes that take a terminal from the frame it shows to
the next one, computed from the two frames.

The bytes allowed are the terminal's own (term_caps.TermCaps): only cells whose look
changes are written (a blank may take any pen with its background); each pen change is
its shortest SGR (changed parts only, or a reset and the new pen; foreground and
background in one sequence; the 16-colour codes for palette entries 0-15); a cursor
move is the shortest of CUP, CHA, VPA, CUF/CUB/CUU/CUD, CR, LF and BS (parameters left
at their defaults where that is shorter), or rewriting a few unchanged cells; runs of
blanks may be erased with EL or ECH (in the pen's background where the terminal has
bce); a repeated character may be sent once with REP. The cells are visited in screen
order, or those in the terminal's current pen first and then the rest in screen order,
whichever is cheaper; at the end the cursor goes where the new frame has it.
"""
import heapq

from vt_model import erase_pen, look

ESC_BRACKET_FINAL = 3  # ESC [ ... final
LONGEST_REWRITE = 8    # no move costs more than 8 bytes (ESC [ 25 ; 80 H)


def digits(n):
    return len(str(n))


def param_cost(n):
    """Bytes of one numeric parameter that defaults to 1 (empty when it is 1)."""
    return 0 if n == 1 else digits(n)


class FloorModel:
    def __init__(self, caps):
        self.caps = caps
        self.has = caps.has
        self._sgr_cache = {}

    # -- cursor moves ------------------------------------------------------------------

    def cup_cost(self, row, col):
        if not self.has["cup"]:
            return 10**6
        if col == 0:
            return ESC_BRACKET_FINAL + param_cost(row + 1)
        return ESC_BRACKET_FINAL + param_cost(row + 1) + 1 + digits(col + 1)

    def move_cost(self, r0, c0, pending, r1, c1):
        if r0 == r1 and c0 == c1 and not pending:
            return 0
        best = self.cup_cost(r1, c1)
        has = self.has
        horizontal = []
        if not pending and c0 == c1:
            horizontal.append(0)
        if has["cr"]:
            horizontal.append(1 if c1 == 0 else 1 + self.forward_cost(c1))
        if has["hpa"]:
            horizontal.append(ESC_BRACKET_FINAL + param_cost(c1 + 1))
        if not pending and c1 > c0:
            horizontal.append(self.forward_cost(c1 - c0))
        if not pending and c1 < c0:
            if has["cub1"]:
                horizontal.append(c0 - c1)
            if has["cub"]:
                horizontal.append(ESC_BRACKET_FINAL + param_cost(c0 - c1))
        vertical = []
        if r0 == r1:
            vertical.append(0)
        elif r1 > r0:
            if has["cud1"]:
                vertical.append(r1 - r0)
            if has["cud"]:
                vertical.append(ESC_BRACKET_FINAL + param_cost(r1 - r0))
        else:
            if has["cuu"]:
                vertical.append(ESC_BRACKET_FINAL + param_cost(r0 - r1))
        if has["vpa"] and r0 != r1:
            vertical.append(ESC_BRACKET_FINAL + param_cost(r1 + 1))
        if horizontal and vertical:
            best = min(best, min(horizontal) + min(vertical))
        return best

    def forward_cost(self, n):
        return ESC_BRACKET_FINAL + param_cost(n) if self.has["cuf"] else 10**6

    # -- pens --------------------------------------------------------------------------

    def colour_cost(self, colour, background):
        if colour is None:
            return 2
        if isinstance(colour, tuple):
            return 7 + sum(digits(v) for v in colour)
        if colour < 8:
            return 2
        if colour < 16 and self.caps.bright:
            return 3 if background else 2
        return 5 + digits(colour)

    def sgr_cost(self, before, after):
        if before == after:
            return 0
        key = (before, after)
        cached = self._sgr_cache.get(key)
        if cached is not None:
            return cached
        fg, bg, bold, underline, blink, reverse = after
        reset = [1]  # "0"
        if fg is not None:
            reset.append(self.colour_cost(fg, False))
        if bg is not None:
            reset.append(self.colour_cost(bg, True))
        reset += [1] * (bold + underline + blink + reverse)
        best = ESC_BRACKET_FINAL + (0 if len(reset) == 1 else sum(reset) + len(reset) - 1)
        if before is not None:
            changed = []
            if before[0] != fg:
                changed.append(self.colour_cost(fg, False))
            if before[1] != bg:
                changed.append(self.colour_cost(bg, True))
            for i in (2, 3, 4, 5):
                if before[i] != after[i]:
                    changed.append(1 if after[i] else 2)
            best = min(best, ESC_BRACKET_FINAL + sum(changed) + len(changed) - 1)
        self._sgr_cache[key] = best
        return best

    # -- the floor -----------------------------------------------------------------------

    def floor(self, before, after):
        """Bytes from snapshot `before` (what the terminal shows) to snapshot `after`."""
        frame = _Frame(self, before, after)
        visibility = 0
        if after.cursor_visible != before.cursor_visible:
            visibility = self.caps.cnorm if after.cursor_visible else self.caps.civis
        start = {(before.row, before.col, before.pending, before.pen): 0}
        best = frame.finish(frame.plan(start, frame.needed, erase=True))
        pen = before.pen
        if pen is not None:
            first = [n and frame.paintable_in(i, pen) for i, n in enumerate(frame.needed)]
            if any(first):
                rest = [n and not f for n, f in zip(frame.needed, first)]
                middle = frame.plan(start, first, erase=False, untouchable=rest)
                best = min(best, frame.finish(frame.plan(middle, rest, erase=True)))
        return best + visibility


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
        self.final = (after.row, after.col) if after.cursor_visible else None

    def paintable_in(self, i, pen):
        return look(self.glyphs[i], pen) == self.looks[i] or (
            self.looks[i][0] == "blank" and look(" ", pen) == self.looks[i])

    def glyph_cost(self, i):
        return 1 if self.looks[i][0] == "blank" else len(self.glyphs[i].encode("utf-8"))

    def pens_for(self, i, pen):
        """(pen, cost of changing to it) that show cell i, starting from pen."""
        target = self.pens[i]
        sgr = self.model.sgr_cost
        options = [(target, sgr(pen, target))]
        if self.looks[i][0] == "blank":
            if pen is not None and look(" ", pen) == self.looks[i]:
                return [(pen, 0)]
            if pen is not None:
                mixed = (pen[0], target[1], pen[2], target[3], pen[4], target[5])
                if look(" ", mixed) == self.looks[i] and mixed != target:
                    options.append((mixed, sgr(pen, mixed)))
        return options

    def erase_look(self, pen):
        return look(" ", erase_pen(pen, self.bce))

    def plan(self, starts, needed, erase, untouchable=None):
        """Cheapest ways to paint the needed cells from the start states; returns the end
        states {(row, col, pending, pen): cost}."""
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

        states = {}  # position -> {(pen, cleared): cost}; a position is row * (cols + 1) + col
        heap = []
        ends = {}

        def add(pos, pen, cleared, cost):
            bucket = states.get(pos)
            if bucket is None:
                bucket = states[pos] = {}
                heapq.heappush(heap, pos)
            key = (pen, cleared)
            if cost < bucket.get(key, 10**9):
                bucket[key] = cost

        def end(row, col, pending, pen, cost):
            key = (row, col, pending, pen)
            if cost < ends.get(key, 10**9):
                ends[key] = cost

        def jump(row, col, pending, pen, cleared, cost, target, from_row):
            """Moves from the cursor at (row, col) to the cell target, or to one of the few
            unchanged cells before it in its row, to write them again."""
            if target is None:
                end(row, col, pending, pen, cost)
                return
            trow, tcol = divmod(target, cols)
            keep = cleared if trow == from_row else None
            for back in range(0, LONGEST_REWRITE + 1):
                land = tcol - back
                if land < 0:
                    break
                if back:
                    j = trow * cols + land
                    if untouchable[j] or is_needed(j, keep) or (trow == row and land <= col):
                        break
                add(trow * (cols + 1) + land, pen, keep,
                    cost + model.move_cost(row, col, pending, trow, land))

        for (row, col, pending, pen), cost in starts.items():
            jump(row, col, pending, pen, None, cost, next_needed[0], -1)
            first = next_needed[0]
            if not pending and (first is None or first >= row * cols + col):
                add(row * (cols + 1) + col, pen, None, cost)  # to write on from there

        while heap:
            pos = heapq.heappop(heap)
            bucket = states.pop(pos)
            row, col = divmod(pos, cols + 1)
            best = dict(prune(model, bucket))
            work = list(best)
            while work:
                key = work.pop()
                pen, cleared = key
                cost = best[key]
                if col == cols:  # after the last column: the terminal waits to wrap
                    jump(row, cols - 1, True, pen, cleared, cost, next_from(row, cols, cleared), row)
                    continue
                i = row * cols + col
                here = is_needed(i, cleared)
                nxt = next_from(row, col, cleared) if here else next_from(row, col + 1, cleared)
                if not here:
                    jump(row, col, False, pen, cleared, cost, nxt, row)
                if untouchable[i]:
                    continue
                in_row = nxt is not None and nxt // cols == row
                if here or (in_row and nxt - i <= LONGEST_REWRITE):
                    for new_pen, change in self.pens_for(i, pen):
                        add(pos + 1, new_pen, cleared, cost + change + self.glyph_cost(i))
                        if model.has["rep"]:
                            self.repeats(i, new_pen, cost + change, cleared, needed,
                                         untouchable, add)
                if not erase or not (here or in_row):
                    continue
                # Erase to the end of the row, or a run of blanks, in this pen or another.
                pens = [(pen, 0)] if pen is not None else []
                if self.looks[i][0] == "blank":
                    pens += [p for p in self.pens_for(i, pen) if p[0] != pen]
                for new_pen, change in pens:
                    erased = self.erase_look(new_pen)
                    if model.has["el"] and erased != cleared and any_needed_as(
                            self, row, col, erased, cleared, needed):
                        erased_key = (new_pen, erased)
                        if cost + change + 3 < best.get(erased_key, 10**9):
                            best[erased_key] = cost + change + 3
                            work.append(erased_key)
                    if model.has["ech"] and self.looks[i] == erased:
                        last, c = None, col
                        while c < cols and self.looks[row * cols + c] == erased:
                            if is_needed(row * cols + c, cleared):
                                last = c
                            c += 1
                        if last is not None:
                            n = last - col + 1
                            jump(row, col, False, new_pen, cleared,
                                 cost + change + ESC_BRACKET_FINAL + param_cost(n),
                                 next_from(row, last + 1, cleared), row)
        return ends

    def repeats(self, i, pen, cost, cleared, needed, untouchable, add):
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
            if count >= 2:
                rep = self.glyph_cost(i) + ESC_BRACKET_FINAL + param_cost(count - 1)
                add(row * (cols + 1) + col + count, pen, cleared, cost + rep)

    def finish(self, ends):
        best = 10**9
        for (row, col, pending, pen), cost in ends.items():
            if self.final is not None:
                cost += self.model.move_cost(row, col, pending, *self.final)
            best = min(best, cost)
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
    pen); returns the rest as a list."""
    items = sorted(bucket.items(), key=lambda kv: kv[1])
    kept = []
    for (pen, cleared), cost in items:
        if any(kc == cleared and kcost + model.sgr_cost(kpen, pen) <= cost
               for (kpen, kc), kcost in kept):
            continue
        kept.append(((pen, cleared), cost))
    kept.reverse()
    return kept
