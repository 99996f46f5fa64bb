#!/usr/bin/python3
"""Writes the list of the functions and data a typed key and a cursor move touch, in the
order they are first touched, for the linker to place side by side (src/cli/hot_symbols.txt;
linked with lld, see src/cli/CMakeLists.txt). The editor wakes for each key with its code
and data out of the caches; packed into a few pages, they come back in far fewer misses.

    bench/hot_symbols.py [path/to/kelvastrum] [out-file]
        (defaults: build/dev/src/cli/kelvastrum, src/cli/hot_symbols.txt)

Runs the program under valgrind's lackey, which traces every instruction and data access,
on a pseudo-terminal (as terminal_bench.py does), and cuts the trace at each entry to
poll: one wait per key.
"""
import bisect
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import terminal_bench as tb  # noqa: E402
from term_caps import TermCaps  # noqa: E402

TRACED_KEYS = 30


def symbols(binary):
    """(address, size, name) of every function and datum, sorted by address."""
    listing = subprocess.run(["nm", "--defined-only", "-n", "-S", binary], check=True,
                             capture_output=True, text=True).stdout
    found = []
    for line in listing.splitlines():
        parts = line.split(" ", 3)
        if len(parts) == 4 and parts[2] in "TtWwDdBbRrVv":
            found.append((int(parts[0], 16), int(parts[1], 16), parts[3]))
    return found


def trace(binary, log):
    term = "xterm-256color"
    caps = TermCaps(term)
    k = caps.keys
    workdir = tempfile.mkdtemp(prefix="kelvastrum-hot-")
    try:
        image = os.path.join(workdir, "form.scr")
        tb.form_screen_image(image)
        s = tb.Session(binary, term, caps, workdir, image, floor_first=False, timeout=120.0,
                       wrapper=[shutil.which("valgrind"), "--tool=lackey", "--trace-mem=yes",
                                "--log-file=" + log])
        pace = dict(settle=5.0, quiet=0.3)
        for key in (k["khome"], k["kcud1"], k["kcud1"], k["kcud1"]) + tuple(tb.typed_text(5, 3)):
            s.press(key, **pace)
        keys = tb.typed_text(TRACED_KEYS) + [k["kcuf1"], k["kcub1"], k["kcud1"], k["kcuu1"]] * 5
        for key in keys:
            s.press(key, **pace)
        s.kill()
        return len(keys)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def touched_in_order(log, table, waits):
    """The symbols touched in the last `waits` waits for a key, in first-touch order."""
    addresses = [a for a, _, _ in table]
    poll = next(a for a, _, name in table if name in ("poll", "__poll"))

    def lines():
        with open(log) as f:
            for line in f:
                if line[0] == "I" or line[0] == " ":
                    yield line[0] == "I", int(line[3:].split(",", 1)[0], 16)

    polls = sum(1 for code, address in lines() if code and address == poll)
    order, seen, count = [], set(), 0
    for code, address in lines():
        if code and address == poll:
            count += 1
        if count <= polls - waits:
            continue
        i = bisect.bisect_right(addresses, address) - 1
        # The stack and the heap lie past every symbol.
        if i < 0 or address >= table[i][0] + table[i][1]:
            continue
        name = table[i][2]
        if name not in seen:
            seen.add(name)
            order.append(name)
    return order


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/dev/src/cli/kelvastrum")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src/cli/hot_symbols.txt")
    if shutil.which("valgrind") is None:
        raise SystemExit("valgrind is needed")
    log = tempfile.mktemp(prefix="kelvastrum-lackey-")
    try:
        waits = trace(binary, log)
        order = touched_in_order(log, symbols(binary), waits)
    finally:
        if os.path.exists(log):
            os.remove(log)
    with open(out, "w") as f:
        f.write("\n".join(order) + "\n")
    print(f"{len(order)} symbols written to {out}")


if __name__ == "__main__":
    main()
