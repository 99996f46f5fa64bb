#!/usr/bin/env python3
"""Runs the editor in real terminal emulators on their own defaults, under Xvfb.

For each terminal that is installed it starts the binary (`kelvastrum x y`: a blank work
screen, no title pause), presses every key of the editor's key table, the drawing keys and
the alternates with xdotool, and reads what the program received from the key log it writes
when KELVASTRUM_KEY_LOG names a file. A key the terminal keeps for itself passes only when
its alternate arrives (Alt-K for F1, Alt-M for F10, Alt-Shift with the letter for Alt with a
letter). It clicks the status line: the press must arrive on row 24. Screenshots of the blank
screen with the cursor on column 0 and then on column 1 show whether the cursor's cell
differs from its blank neighbours. Prints a terminal x key table; exits 1 when a key arrives
wrong, a kept key has no alternate, the click misses or the cursor does not show, 3 when
nothing could run (it says why), 0 otherwise.

With --capture it runs a byte logger in each terminal instead (it asks for Alt as Esc, as
the program does) and writes what each key sends, in the form of
tests/terminal/captured_keys.tsv, to FILE.

usage: real_terminals.py path/to/kelvastrum [terminal ...]
       real_terminals.py --capture FILE [terminal ...]
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# xdotool's name, the table's name, the PC key code the program must receive.
DRAWING = {"q": 0x10, "w": 0x11, "e": 0x12, "r": 0x13, "t": 0x14, "y": 0x15, "u": 0x16,
           "i": 0x17, "o": 0x18, "a": 0x1E, "s": 0x1F, "d": 0x20, "f": 0x21, "g": 0x22,
           "z": 0x2C, "x": 0x2D, "c": 0x2E, "v": 0x2F, "1": 0x78, "2": 0x79}
KEYS = [
    ("Home", "Home", 0x4700), ("End", "End", 0x4F00), ("Up", "Up", 0x4800),
    ("Down", "Down", 0x5000), ("Right", "Right", 0x4D00), ("Left", "Left", 0x4B00),
    ("Prior", "PgUp", 0x4900), ("Next", "PgDn", 0x5100), ("ctrl+Prior", "Ctrl-PgUp", 0x8400),
    ("ctrl+Next", "Ctrl-PgDn", 0x7600), ("ctrl+Right", "Ctrl-Right", 0x7400),
    ("ctrl+Left", "Ctrl-Left", 0x7300), ("Insert", "Ins", 0x5200), ("Delete", "Del", 0x5300),
    ("BackSpace", "Backspace", 0x0008), ("Return", "Enter", 0x000D),
    ("alt+BackSpace", "Alt-Backspace", 0x0E00), ("alt+n", "Alt-N", 0x3100),
    ("Tab", "Tab", 0x0009), ("shift+Tab", "Shift-Tab", 0x0F00), ("ctrl+Home", "Ctrl-Home", 0x7700),
    ("ctrl+End", "Ctrl-End", 0x7500), ("ctrl+a", "Ctrl-A", 0x0001), ("ctrl+z", "Ctrl-Z", 0x001A),
] + [("F%d" % n, "F%d" % n, 0x3A00 + (n << 8)) for n in range(2, 10)] + [
    ("alt+%s" % k, "Alt-%s" % k.upper(), code << 8) for k, code in DRAWING.items()
] + [
    ("alt+shift+%s" % k, "Alt-Shift-%s" % k.upper(), DRAWING[k] << 8) for k in "eatvfs"
] + [
    ("alt+k", "Alt-K", 0x2500), ("alt+m", "Alt-M", 0x3200),
    # Last: where the terminal keeps them, they open its menu or its help.
    ("F1", "F1", 0x3B00), ("F10", "F10", 0x4400),
]
ALTERNATE = {"F1": "Alt-K", "F10": "Alt-M"}
ALTERNATE.update({"Alt-%s" % k.upper(): "Alt-Shift-%s" % k.upper() for k in "eatvfs"})


def terminal_command(name, title, command):
    """The command that opens an 80x25 window of the terminal running command."""
    return {
        "xterm": ["xterm", "-geometry", "80x25", "-T", title, "-e"] + command,
        "rxvt-unicode": ["urxvt", "-geometry", "80x25", "-title", title, "-e"] + command,
        "kitty": ["kitty", "--title", title, "-o", "initial_window_width=80c",
                  "-o", "initial_window_height=25c", "-o", "remember_window_size=no"] + command,
        "alacritty": ["alacritty", "-t", title, "-o", "window.dimensions.columns=80",
                      "-o", "window.dimensions.lines=25", "-e"] + command,
        "mlterm": ["mlterm", "-g", "80x25", "-T", title, "-e"] + command,
        "xfce4-terminal": ["xfce4-terminal", "--disable-server", "--geometry", "80x25",
                           "-T", title, "-x"] + command,
        # Its server is started through a D-Bus session of its own.
        "gnome-terminal": ["dbus-run-session", "--", "gnome-terminal", "--wait",
                           "--geometry", "80x25", "--title", title, "--"] + command,
    }[name]


SKIPPED = 3  # the exit status when nothing could run

TERMINALS = ["xterm", "rxvt-unicode", "kitty", "alacritty", "mlterm", "xfce4-terminal",
             "gnome-terminal"]
PROGRAM = {"rxvt-unicode": "urxvt", "gnome-terminal": "gnome-terminal"}


def start_xvfb():
    """Starts Xvfb on a free display; returns (process, display)."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


class Session:
    """One terminal window running the program, on the display."""

    def __init__(self, name, binary, display, workdir, capture=False):
        self.name = name
        # A home of its own: the terminal's defaults, not the user's settings, and no
        # recovery copy of an earlier run (the program would announce it at start, and the
        # announcement's pause takes a key).
        workdir = tempfile.mkdtemp(prefix=name + "-", dir=workdir)
        self.env = dict(os.environ, DISPLAY=display, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        HOME=workdir)
        for variable in ("TMUX", "STY", "VTE_VERSION", "KITTY_WINDOW_ID", "COLORTERM",
                         "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            self.env.pop(variable, None)
        self.log = os.path.join(workdir, name + (".bytes" if capture else ".keys"))
        title = "kelvastrum-test-%s-%d" % (name, os.getpid())
        if capture:
            command = [sys.executable, os.path.abspath(__file__), "--log-bytes", self.log]
        else:
            command = ["env", "HOME=" + workdir, "KELVASTRUM_KEY_LOG=" + self.log, binary,
                       "x", "y"]
        self.process = subprocess.Popen(
            terminal_command(name, title, command), env=self.env, cwd=workdir,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.window = None
        deadline = time.time() + 20
        while time.time() < deadline and self.window is None:
            found = self.xdo("search", "--name", title).split()
            if found and os.path.exists(self.log):
                self.window = found[0]
            time.sleep(0.2)
        time.sleep(1.0)  # the first frame

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def received(self):
        with open(self.log) as log:
            return [int(line.split()[0], 16) for line in log if line.strip()]

    def press(self, key, wait=0.6):
        """Presses the key; returns the codes that arrived for it (Esc left out)."""
        before = len(self.received())
        self.xdo("windowfocus", "--sync", self.window)
        self.xdo("key", "--clearmodifiers", key)
        deadline = time.time() + wait
        while time.time() < deadline:
            time.sleep(0.05)
            if len(self.received()) > before:
                time.sleep(0.1)  # the rest of the key, if it comes in parts
                break
        got = [code for code in self.received()[before:] if code != 0x1B]
        if not got:
            # The terminal kept the key: close whatever it opened.
            self.xdo("key", "Escape")
            time.sleep(0.3)
        return got

    def click_status_line(self):
        """Clicks the middle of the bottom row; returns the rows of the presses that arrived."""
        with open(self.log) as log:
            before = len(log.readlines())
        shape = dict(line.split("=", 1) for line in
                     self.xdo("getwindowgeometry", "--shell", self.window).split("\n") if "=" in line)
        width, height = int(shape.get("WIDTH", "640")), int(shape.get("HEIGHT", "400"))
        # Moved there in two steps and given time: a terminal may take the pointer's place
        # from the last move it handled, not from the click.
        for y in (height - 8, height - 6):
            self.xdo("mousemove", "--window", self.window, str(width // 2), str(y))
            time.sleep(0.25)
        self.xdo("click", "1")
        time.sleep(0.6)
        with open(self.log) as log:
            events = [line.split() for line in log.readlines()[before:]]
        # A mouse line: f100, the action (0 a press), the button, the row and the column.
        return [int(e[3]) for e in events if e[0] == "f100" and len(e) == 5 and e[1] == "0"]

    def screenshot(self):
        """The window's pixels: (width, height, rows of (r, g, b))."""
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env,
                              capture_output=True).stdout
        return parse_xwd(data)

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def parse_xwd(data):
    """A 24/32-bit ZPixmap XWD dump as (width, height, pixel rows)."""
    if len(data) < 100:
        return None
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colors = fields[19]
    if bits_per_pixel != 32:
        return None
    start = header_size + colors * 12
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * 4]
        pixels = struct.unpack(order + "%dI" % width, line)
        rows.append([((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels])
    return width, height, rows


def upper_half_differences(a, b, blank):
    """The colours, other than the blank's, of the pixels in which two shots differ in the
    upper left quarter of the window (the status line, which changes too, is below)."""
    colours = {}
    if a[0] != b[0] or a[1] != b[1]:
        return colours
    width, height = a[0], a[1]
    for y in range(height // 2):
        row_a, row_b = a[2][y], b[2][y]
        for x in range(width // 2):
            if row_a[x] != row_b[x]:
                for pixel in (row_a[x], row_b[x]):
                    if pixel != blank:
                        colours[pixel] = colours.get(pixel, 0) + 1
    return colours


def cursor_shows(session):
    """Whether the cursor's cell on blanks differs from the same cell without the cursor
    (which looks like its blank neighbours), and the cursor's most common colour. Shots
    are taken over a while, as some cursors blink and a loaded machine draws late."""
    # The first frame is there once the bottom quarter (the status line) is not blank.
    deadline = time.time() + 10
    while True:
        shot = session.screenshot()
        if shot:
            width, height, rows = shot
            bottom = {pixel for row in rows[height * 3 // 4:] for pixel in row}
            if len(bottom) > 1 or time.time() > deadline:
                break
        elif time.time() > deadline:
            return False, "no screenshot"
        time.sleep(0.2)
    time.sleep(0.3)
    on_first = [shot for shot in (session.screenshot() for _ in range(4)) if shot]
    if not on_first:
        return False, "no screenshot"
    counts = {}
    width, height, rows = on_first[0]
    for y in range(height // 2):
        for x in range(width // 2):
            counts[rows[y][x]] = counts.get(rows[y][x], 0) + 1
    blank = max(counts, key=counts.get)
    session.press("Right")
    colours = {}
    deadline = time.time() + 4
    while not colours and time.time() < deadline:
        time.sleep(0.2)
        shot = session.screenshot()
        if shot:
            for first in on_first:
                for pixel, count in upper_half_differences(first, shot, blank).items():
                    colours[pixel] = colours.get(pixel, 0) + count
    if not colours:
        return False, "not seen"
    colour = max(colours, key=colours.get)
    return True, "#%02X%02X%02X" % colour


def run_terminal(name, binary, display, workdir):
    """Returns ({key: cell}, cursor cell, failures)."""
    session = Session(name, binary, display, workdir)
    failures = []
    cells = {}
    try:
        if session.window is None:
            return {}, "did not start", ["%s: did not start" % name]
        shows, colour = cursor_shows(session)
        cursor = ("shows " if shows else "HIDDEN ") + colour
        if not shows:
            failures.append("%s: the cursor does not show on blanks (%s)" % (name, colour))
        arrived = {}
        for key, label, code in KEYS:
            got = session.press(key)
            if not got:
                # Kept by the terminal, or late on a busy machine: once more, given longer.
                got = session.press(key, wait=2.0)
            arrived[label] = bool(got)
            if got and all(c == code for c in got):  # a late first press may arrive too
                cells[label] = "ok"
            elif not got:
                cells[label] = "kept"
            else:
                cells[label] = "WRONG " + " ".join("%04x" % c for c in got)
                failures.append("%s: %s gave %s, not %04x" % (name, label, cells[label][6:],
                                                              code))
        rows = session.click_status_line()
        cells["click, status line"] = "ok" if 24 in rows else "WRONG %s" % (rows or "none")
        if 24 not in rows:
            failures.append("%s: a click on the status line gave rows %s" % (name, rows))
        for label, cell in cells.items():
            if cell != "kept":
                continue
            alternate = ALTERNATE.get(label)
            if alternate and arrived.get(alternate):
                cells[label] = "kept, " + alternate
            else:
                failures.append("%s: keeps %s, and no alternate arrives" % (name, label))
        return cells, cursor, failures
    finally:
        session.close()


def log_bytes(log):
    """In the terminal: raw mode, Alt as Esc asked for, then every read appended to the log
    as a line of hex (the first line names TERM)."""
    import termios
    import tty
    tty.setraw(0)
    os.write(1, b"\033[?1036h")
    with open(log + ".new", "w") as out:
        out.write(os.environ.get("TERM", "") + "\n")
    os.rename(log + ".new", log)
    while True:
        data = os.read(0, 4096)
        if not data:
            return 0
        with open(log, "a") as out:
            out.write(data.hex() + "\n")


def capture_terminal(name, display, workdir):
    """The captured table's rows for one terminal."""
    session = Session(name, None, display, workdir, capture=True)
    rows = []
    try:
        if session.window is None:
            return rows
        with open(session.log) as log:
            term = log.readline().strip()
        for key, label, code in KEYS:
            with open(session.log) as log:
                before = len(log.readlines())
            session.xdo("windowfocus", "--sync", session.window)
            session.xdo("key", "--clearmodifiers", key)
            time.sleep(0.5)
            with open(session.log) as log:
                sent = "".join(line.strip() for line in log.readlines()[before:])
            if not sent:
                session.xdo("key", "Escape")  # close what the terminal opened
                time.sleep(0.5)
            rows.append("%s\t%s\t%s\t%s\t%s" % (name, term, label, sent or "-",
                                                 "%04x" % code if sent else "-"))
        return rows
    finally:
        session.close()


CAPTURE_HEADER = """\
# What each terminal sends on its own defaults for the editor's keys, captured under Xvfb
# with xdotool by scripts/real_terminals.py --capture (Alt keys with CSI ?1036h in force).
# Columns: terminal, the TERM it sets, the key, the bytes in hex (- where the terminal
# keeps the key for itself), the PC key code they give.
"""


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--log-bytes":
        return log_bytes(sys.argv[2])
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    capture = sys.argv[1] == "--capture"
    if capture and len(sys.argv) < 3:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[2 if capture else 1])
    wanted = sys.argv[3 if capture else 2:] or TERMINALS
    # With KELVASTRUM_STRICT=1 (as in CI) a missing tool or terminal fails the run.
    strict = os.environ.get("KELVASTRUM_STRICT") == "1"
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if shutil.which(tool) is None]
    if missing:
        print("real terminals: skipped, %s not installed" % ", ".join(missing))
        return 1 if strict else SKIPPED
    present = [t for t in wanted if shutil.which(PROGRAM.get(t, t).split()[0])]
    if "gnome-terminal" in present and shutil.which("dbus-run-session") is None:
        present.remove("gnome-terminal")
    for name in wanted:
        if name not in present:
            print("real terminals: %s not installed, skipped" % name)
    if strict and len(present) < len(wanted):
        return 1
    if not present:
        return SKIPPED
    server, display = start_xvfb()
    if capture:
        try:
            with tempfile.TemporaryDirectory() as workdir:
                rows = [row for name in present for row in capture_terminal(name, display, workdir)]
        finally:
            server.terminate()
            server.wait()
        with open(binary, "w") as out:
            out.write(CAPTURE_HEADER + "\n".join(rows) + "\n")
        return 0
    results, failures = {}, []
    try:
        with tempfile.TemporaryDirectory() as workdir:
            for name in present:
                started = time.time()
                cells, cursor, failed = run_terminal(name, binary, display, workdir)
                if failed:
                    # A slow start or a key late under load: once more before it counts.
                    print("real terminals: %s once more, after: %s" % (name, "; ".join(failed)))
                    cells, cursor, failed = run_terminal(name, binary, display, workdir)
                results[name] = (cells, cursor)
                failures += failed
                print("real terminals: %s done in %.0f s" % (name, time.time() - started),
                      flush=True)
    finally:
        server.terminate()
        server.wait()
    width = len("click, status line") + 1
    columns = [max(19, len(name) + 1) for name in present]
    print("".ljust(width) + "".join(n.ljust(w) for n, w in zip(present, columns)))
    for label in [label for _, label, _ in KEYS] + ["click, status line"]:
        print(label.ljust(width) + "".join(
            results[n][0].get(label, "-").ljust(w) for n, w in zip(present, columns)))
    print("cursor".ljust(width) + "".join(
        results[n][1].ljust(w) for n, w in zip(present, columns)))
    for failure in failures:
        print("FAILED: " + failure)
    good = [n for n in present if not any(f.startswith(n + ":") for f in failures)]
    print("real terminals: %d of %d terminals pass" % (len(good), len(present)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
