#!/usr/bin/python3
"""Runs the real kelvastrum binary in an 80x25 pseudo-terminal and reports what the
terminal host costs, for each terminal type asked for: the bytes of each kind of frame
next to its floor (the fewest bytes that take the terminal from the frame it showed to
the new one, computed from the two frames: see frame_floor.py) and their ratio, the
wake-ups while idle, the CPU time from exec to the first frame and the peak resident
memory; the bytes of a one-row scroll of a dense art file taller than the screen next to
its first frame; the CPU time per typed key next to an ncurses art editor's (aewan, when it
is installed) given the same keys in turn, on the same pacing; and the instructions
(callgrind, when valgrind is installed) per typed key, per cursor move and per whole frame.

    bench/terminal_bench.py [--runs N] [--cpu] [path/to/kelvastrum] [TERM ...]
        (defaults: build/dev/src/cli/kelvastrum; xterm-256color, tmux-256color,
         screen-256color, linux and vt220; 3 runs, of which the median is shown;
         --cpu: only the CPU figures)
"""
import fcntl
import gzip
import os
import pty
import random
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from frame_floor import FloorModel  # noqa: E402
from term_caps import TermCaps  # noqa: E402
from vt_model import Screen  # noqa: E402

ROWS, COLS = 25, 80
TERMS = ["xterm-256color", "tmux-256color", "screen-256color", "linux", "vt220"]
RATIO_GOAL = 1.05
CPU_GOAL_MS = 3.6   # the leanest comparable editor measured on the same harness
RSS_GOAL_MB = 3.0
IDLE_SECONDS = 10.0
QUICK_STARTS = 6  # start-ups per run that only wait for the first frame


def schedstat_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def form_screen_image(path):
    """A 4000-byte screen image as users design them: a title bar, a double box with
    labels and input fields on a blue background, a rule and a line of help."""
    cells = [[(0x20, 0x17)] * 80 for _ in range(25)]

    def put(row, col, text, attribute):
        for i, ch in enumerate(text):
            cells[row][col + i] = (ch, attribute)

    put(0, 0, b" " * 80, 0x70)
    put(0, 31, b"CUSTOMER  RECORD", 0x70)
    put(2, 2, b"\xc9" + b"\xcd" * 74 + b"\xbb", 0x1F)
    for row in range(3, 20):
        put(row, 2, b"\xba", 0x1F)
        put(row, 77, b"\xba", 0x1F)
    put(20, 2, b"\xc8" + b"\xcd" * 74 + b"\xbc", 0x1F)
    labels = [b"Name:", b"Street:", b"City:", b"Phone:", b"Account:", b"Balance:", b"Notes:"]
    for i, label in enumerate(labels):
        put(4 + 2 * i, 6, label, 0x1E)
        put(4 + 2 * i, 17, b" " * (30 if i % 3 else 44), 0x70)
    put(18, 3, b"\xc4" * 74, 0x1F)
    put(19, 6, b"F1 Help   F2 Save   Esc Quit", 0x1B)
    with open(path, "wb") as f:
        f.write(bytes(b for row in cells for cell in row for b in cell) + bytes([0x70]))


class Session:
    """One run of the program on the pseudo-terminal, with a model of the terminal that
    follows everything the program writes."""

    def __init__(self, binary, term, caps, workdir, image, wrapper=(), ready=None, timeout=5.0,
                 floor_first=True):
        self.caps = caps
        self.floor_model = FloorModel(caps)
        self.screen = Screen(ROWS, COLS, caps.bce)
        env = dict(os.environ, TERM=term, LANG="C.UTF-8")
        for name in ("COLORTERM", "TMUX", "LC_ALL", "LC_CTYPE"):
            env.pop(name, None)
        # Spawned without copying this process (posix_spawn), so the CPU time the new
        # process has used is the program's own, from exec on.
        fd, tty = pty.openpty()
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        name = os.ttyname(tty)
        os.close(tty)
        here = os.getcwd()
        os.chdir(workdir)
        try:
            argv = list(wrapper) + [binary] + ([image] if image else [])
            pid = os.posix_spawn(argv[0], argv, env, setsid=True, file_actions=[
                (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
                (os.POSIX_SPAWN_DUP2, 0, 1),
                (os.POSIX_SPAWN_DUP2, 0, 2),
            ])
        finally:
            os.chdir(here)
        self.pid, self.fd = pid, fd
        blank = self.screen.snapshot()
        ready = ready or (lambda screen: "lin[" in screen.text(ROWS - 1))
        sent = self.read_until(lambda: ready(self.screen.snapshot()), timeout)
        self.first_frame_cpu_ms = schedstat_ns(pid) / 1e6
        time.sleep(0.05)
        sent += self.read(0.05)
        # The modes the program sets on taking the terminal (the alternate screen, Alt
        # keys, bracketed paste, the mouse, the cursor) are not part of the frame: only
        # the bytes that draw it are set against its floor.
        drawn = re.sub(rb"\x1b\[\?[0-9;]*[hl]", b"", sent)
        if floor_first:
            self.first_frame = (len(drawn), self.floor_model.floor(blank, self.screen.snapshot()))

    def read(self, first_timeout, quiet=0.02):
        data = b""
        timeout = first_timeout
        while True:
            ready, _, _ = select.select([self.fd], [], [], timeout)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            self.screen.feed(chunk)
            timeout = quiet
        return data

    def read_until(self, done, timeout):
        data = b""
        limit = time.monotonic() + timeout
        while not done():
            if time.monotonic() > limit:
                raise SystemExit("the program did not show what was expected:\n" +
                                 "\n".join(self.screen.snapshot().text(r) for r in range(ROWS)))
            data += self.read(0.2, quiet=0.002)
        return data

    def step(self, key, settle=0.5, quiet=0.02):
        """Sends a key; returns (bytes written, floor) for the frame it caused."""
        before = self.screen.snapshot()
        os.write(self.fd, key)
        sent = self.read(settle, quiet)
        return len(sent), self.floor_model.floor(before, self.screen.snapshot())

    def press(self, key, settle=0.5, quiet=0.02):
        """Sends a key and waits for the frame it causes, without pricing it."""
        os.write(self.fd, key)
        return len(self.read(settle, quiet))

    def resize(self, rows, cols):
        before = self.screen.snapshot()
        self.screen.resize(rows, cols)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)
        sent = self.read(0.5)
        # A resized terminal may have moved or lost what it showed: the floor starts from
        # a blank screen.
        blank = Screen(rows, cols, self.caps.bce).snapshot()
        blank.cursor_visible = before.cursor_visible
        return len(sent), self.floor_model.floor(blank, self.screen.snapshot())

    def idle_wakeups(self, seconds):
        # Past the recovery copy, which is written once the keyboard has rested for 2 s:
        # after that nothing is pending.
        time.sleep(2.5)
        before = status_field(self.pid, "voluntary_ctxt_switches") + \
            status_field(self.pid, "nonvoluntary_ctxt_switches")
        time.sleep(seconds)
        after = status_field(self.pid, "voluntary_ctxt_switches") + \
            status_field(self.pid, "nonvoluntary_ctxt_switches")
        return after - before

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    def finish(self):
        rss_kb = status_field(self.pid, "VmHWM")
        keys = self.caps.keys
        for key in (keys["kf10"], b"Q", b"N\r"):
            os.write(self.fd, key)
            self.read(0.3)
        _, status = os.waitpid(self.pid, 0)
        return rss_kb, os.waitstatus_to_exitcode(status)


def averaged(session, keys):
    total = floor = 0
    for key in keys:
        b, f = session.step(key)
        total += b
        floor += f
    return total / len(keys), floor / len(keys)


def run_once(binary, term, caps, rng_seed=1):
    rng = random.Random(rng_seed)
    workdir = tempfile.mkdtemp(prefix="kelvastrum-bench-")
    try:
        image = os.path.join(workdir, "form.scr")
        form_screen_image(image)
        for n in range(70):  # two pages of directory listing
            with open(os.path.join(workdir, f"form{n:02d}.{'scr' if n % 3 else 'txt'}"), "wb") as f:
                f.write(b"x" * (n * 37))
        s = Session(binary, term, caps, workdir, image)
        figures = {"first frame, file argument": s.first_frame}
        k = caps.keys
        down, right, home = k["kcud1"], k["kcuf1"], k["khome"]
        esc_pause = lambda: time.sleep(0.12)  # longer than the Esc delay

        typed = []
        for key in (home, down, down, down):
            s.step(key)
        for i in range(120):
            if i % 40 == 0:
                for key in (down, down):
                    s.step(key)
            typed.append(bytes([rng.choice(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")]))
        figures["typed character"] = averaged(s, typed)
        figures["cursor move"] = averaged(s, [right] * 20 + [down] * 5 + [k["kcub1"]] * 10 + [k["kcuu1"]] * 3)

        alt = lambda c: b"\x1b" + c
        box = ([alt(b"q")] + [alt(b"2")] * 8 + [alt(b"e")] + [alt(b"1")] * 3 + [alt(b"c")] +
               [alt(b"2")] * 8 + [alt(b"z")] + [alt(b"1")] * 3)
        drawn = [0, 0.0]
        for place in range(6):
            s.step(home + down * (1 + place % 4 * 5) + right * (2 + place // 4 % 6 * 12))
            b, f = averaged(s, box)
            drawn[0] += b * len(box)
            drawn[1] += f * len(box)
        figures["line-drawing key"] = (drawn[0] / (6 * len(box)), drawn[1] / (6 * len(box)))

        figures["settings panel in"] = s.step(k["kf3"])
        esc_pause()
        figures["settings panel out"] = s.step(b"\x1b")
        esc_pause()
        figures["help page in"] = s.step(k["kf1"])
        figures["help page out"] = s.step(b" ")
        figures["menu in"] = s.step(k["kf10"])
        esc_pause()
        figures["menu out"] = s.step(b"E")
        s.step(k["kf10"])
        s.step(b"D")  # the directory prompt
        figures["directory listing page 1"] = s.step(b"\r")
        figures["directory listing page 2"] = s.step(b" ")
        s.step(b" ")  # back to the menu
        s.step(b"E")
        figures["resize redraw"] = s.resize(30, 100)
        s.resize(ROWS, COLS)
        wakeups = s.idle_wakeups(IDLE_SECONDS)
        rss_kb, exit_code = s.finish()
        # More start-ups, to the first frame only: the CPU time is the median of them all.
        starts = [s.first_frame_cpu_ms]
        for _ in range(QUICK_STARTS):
            quick = Session(binary, term, caps, workdir, image)
            starts.append(quick.first_frame_cpu_ms)
            quick.kill()
        return {
            "frames": figures,
            "wakeups": wakeups,
            "cpu_ms": statistics.median(starts),
            "rss_mb": rss_kb / 1024,
            "exit": exit_code,
            "unknown": sorted(set(s.screen.unknown)),
        }
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


TYPED_KEYS = 300  # paced, for the CPU per typed key
TRACED_KEYS = 30  # under callgrind, per kind of frame
TRACED_FRAMES = 3  # help page in and out, each
CPU_RATIO_GOAL = 0.5  # CPU per typed key against the peer's
MOVE_RATIO_GOAL = 0.1  # instructions per cursor move against a whole frame
PEER = "aewan"  # an ncurses art editor, for CPU per typed key


def typed_text(count, seed=2):
    rng = random.Random(seed)
    return [bytes([rng.choice(b"abcdefghijklmnopqrstuvwxyz0123456789")]) for _ in range(count)]


def cpu_per_key(sessions, keys):
    """On-CPU time per key in microseconds for each session, each key sent once the last
    frame is out. The sessions take the keys in turn, so that each meets the machine in
    the same state (load, caches, clock) as the others."""
    totals = [0] * len(sessions)
    for key in keys:
        for i, session in enumerate(sessions):
            before = schedstat_ns(session.pid)
            session.press(key)
            totals[i] += schedstat_ns(session.pid) - before
    return [total / 1e3 / len(keys) for total in totals]


def peer_document(path):
    """An aewan document of one 80x24 layer, grey blanks on black, gzipped."""
    lines = ["<Aewan Document v1", "layer-count: int: 1", "meta-info: str: ", "<Layer",
             "name: str: art", "width: int: 80", "height: int: 24", "visible: bool: true",
             "transparent: bool: false"]
    lines += ["layer-line: str: " + "2070" * COLS] * (ROWS - 1)
    lines += [">Layer", ">Aewan Document v1"]
    with gzip.open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode())


def peer_session(term, caps, workdir):
    """The peer typing on the same pacing and the TERM it runs under, or None when it is
    not installed. It draws nothing without colours: there it runs under xterm-256color."""
    peer = shutil.which(PEER)
    if peer is None:
        return None, term
    document = os.path.join(workdir, "art.ae")
    peer_document(document)
    if caps.colors < 8:
        term, caps = "xterm-256color", TermCaps("xterm-256color")
    s = Session(peer, term, caps, workdir, document, floor_first=False,
                ready=lambda screen: "art" in screen.text(ROWS - 1))
    for key in typed_text(20, seed=3):  # warmed up, as the editor is
        s.press(key)
    return s, term


def callgrind_dump(pid, out_file, number):
    """Dumps the counts since the last dump; returns the instructions they hold."""
    subprocess.run(["callgrind_control", "-d", str(pid)], check=True, capture_output=True)
    path = f"{out_file}.{number}"
    for _ in range(100):
        if os.path.exists(path):
            with open(path) as f:
                for line in f:
                    if line.startswith("summary:"):
                        return int(line.split()[1])
        time.sleep(0.05)
    raise SystemExit("callgrind wrote no dump " + path)


def instructions(binary, term, caps):
    """Instructions (callgrind) per typed key, per cursor move and per whole frame (the
    help page in and out), or None without valgrind."""
    valgrind = shutil.which("valgrind")
    if valgrind is None or shutil.which("callgrind_control") is None:
        return None
    workdir = tempfile.mkdtemp(prefix="kelvastrum-bench-cg-")
    try:
        image = os.path.join(workdir, "form.scr")
        form_screen_image(image)
        out_file = os.path.join(workdir, "callgrind.out")
        s = Session(binary, term, caps, workdir, image, floor_first=False, timeout=60.0,
                    wrapper=[valgrind, "--tool=callgrind", "--callgrind-out-file=" + out_file])
        k = caps.keys
        for key in (k["khome"], k["kcud1"], k["kcud1"], k["kcud1"]):
            s.press(key, quiet=0.2)
        callgrind_dump(s.pid, out_file, 1)
        pace = dict(settle=5.0, quiet=0.2)
        for key in typed_text(TRACED_KEYS):
            s.press(key, **pace)
        typed = callgrind_dump(s.pid, out_file, 2) / TRACED_KEYS
        moves = ([k["kcuf1"]] * 12 + [k["kcud1"]] * 3) * (TRACED_KEYS // 15)
        for key in moves:
            s.press(key, **pace)
        moved = callgrind_dump(s.pid, out_file, 3) / len(moves)
        for _ in range(TRACED_FRAMES):
            s.press(k["kf1"], **pace)
            s.press(b" ", **pace)
        whole = callgrind_dump(s.pid, out_file, 4) / (2 * TRACED_FRAMES)
        s.kill()
        return {"typed": typed, "moved": moved, "whole": whole}
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def cpu_figures(binary, term, caps):
    """CPU per typed key against the peer's, and instructions per kind of frame."""
    workdir = tempfile.mkdtemp(prefix="kelvastrum-bench-cpu-")
    sessions = []
    try:
        image = os.path.join(workdir, "form.scr")
        form_screen_image(image)
        s = Session(binary, term, caps, workdir, image, floor_first=False)
        sessions.append(s)
        k = caps.keys
        for key in (k["khome"], k["kcud1"], k["kcud1"], k["kcud1"]) + tuple(typed_text(20, 3)):
            s.press(key)
        peer, peer_term = peer_session(term, caps, workdir)
        if peer is not None:
            sessions.append(peer)
        cpu = cpu_per_key(sessions, typed_text(TYPED_KEYS))
    finally:
        for session in sessions:
            session.kill()
        shutil.rmtree(workdir, ignore_errors=True)
    peer_cpu = (cpu[1], peer_term) if len(cpu) > 1 else None
    return {"term": term, "cpu_key_us": cpu[0], "peer_cpu_key_us": peer_cpu,
            "instructions": instructions(binary, term, caps)}


def report_cpu(figures):
    failed = False
    own, peer = figures["cpu_key_us"], figures["peer_cpu_key_us"]
    if peer is None:
        print(f"  {'CPU per typed key':<30} {own:9.1f} us  ({PEER} not installed)")
    else:
        peer_us, peer_term = peer
        ratio = own / peer_us
        mark = "ok" if ratio <= CPU_RATIO_GOAL else "OVER"
        failed |= mark != "ok"
        print(f"  {'CPU per typed key':<30} {own:9.1f} us {PEER} {peer_us:7.1f} us {ratio:6.2f}"
              f"   <= {CPU_RATIO_GOAL} {mark}")
        if peer_term != figures["term"]:
            print(f"    ({PEER} under TERM={peer_term}: it draws nothing without colours)")
    counts = figures["instructions"]
    if counts is None:
        print("  instructions: valgrind not installed")
        return failed
    whole = counts["whole"]
    for name, key in (("typed key", "typed"), ("cursor move", "moved"), ("whole frame", "whole")):
        line = f"  {'instructions per ' + name:<30} {counts[key]:9.0f}"
        if key != "whole":
            ratio = counts[key] / whole
            line += f" {'of a frame':>9} {ratio:7.3f}"
            if key == "moved":
                mark = "ok" if ratio <= MOVE_RATIO_GOAL else "OVER"
                failed |= mark != "ok"
                line += f"   <= {MOVE_RATIO_GOAL} {mark}"
        print(line)
    return failed


SCROLL_GOAL = 0.15  # a one-row scroll against the first frame, in bytes
SCROLL_ART_ROWS = 60


def shifted_rows(before, after):
    """How many rows of after are before's rows one further down."""
    return sum(after.text(r) == before.text(r + 1) for r in range(before.rows - 1))


def scroll_figure(binary, term, caps):
    """A dense art file taller than the screen: the bytes of the first frame and of the
    frame where the view scrolls by one row (the cursor moved down past the last row on
    view)."""
    from tall_document_bench import dense_binary_text
    workdir = tempfile.mkdtemp(prefix="kelvastrum-bench-scroll-")
    try:
        art = os.path.join(workdir, "tall.bin")
        dense_binary_text(art, SCROLL_ART_ROWS)
        s = Session(binary, term, caps, workdir, art)
        first = s.first_frame[0]
        scrolled = None
        for _ in range(ROWS + 5):
            before = s.screen.snapshot()
            sent, _ = s.step(caps.keys["kcud1"])
            if shifted_rows(before, s.screen.snapshot()) >= ROWS // 2:
                scrolled = sent
                break
        s.kill()
        return first, scrolled
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def report_scroll(term, binary, caps):
    first, scrolled = scroll_figure(binary, term, caps)
    if scrolled is None:
        print(f"  {'one-row scroll, dense art':<30} the view did not scroll")
        return True
    ratio = scrolled / first
    mark = "ok" if ratio <= SCROLL_GOAL else "OVER"
    print(f"  {'one-row scroll, dense art':<30} {scrolled:9.1f} {'of first':>9} {ratio:7.3f}"
          f"   <= {SCROLL_GOAL} {mark}  (first frame {first} B)")
    return mark != "ok"


def report(term, runs, cpu_figs):
    frames = runs[0]["frames"]
    print(f"\nTERM={term}: {ROWS}x{COLS} pty, median of {len(runs)} run(s)")
    print(f"  {'figure':<30} {'bytes':>9} {'floor':>9} {'ratio':>7}   goal")
    failed = False
    for name in frames:
        sent = statistics.median(r["frames"][name][0] for r in runs)
        floor = statistics.median(r["frames"][name][1] for r in runs)
        ratio = sent / floor if floor else float("inf") if sent else 1.0
        mark = "ok" if ratio <= RATIO_GOAL else "OVER"
        failed |= mark != "ok"
        print(f"  {name:<30} {sent:9.1f} {floor:9.1f} {ratio:7.3f}   <= {RATIO_GOAL} {mark}")
    wake = statistics.median(r["wakeups"] for r in runs)
    cpu = statistics.median(r["cpu_ms"] for r in runs)
    rss = statistics.median(r["rss_mb"] for r in runs)
    for name, value, unit, goal in (
            (f"wake-ups while idle ({IDLE_SECONDS:g} s)", wake, "", 0),
            ("CPU from exec to first frame", cpu, "ms", CPU_GOAL_MS),
            ("peak resident memory", rss, "MB", RSS_GOAL_MB)):
        mark = "ok" if value <= goal else "OVER"
        failed |= mark != "ok"
        print(f"  {name:<30} {value:9.2f} {unit:<2}{'':16} <= {goal:g} {mark}")
    failed |= report_cpu(cpu_figs)
    for r in runs:
        if r["exit"] != 0:
            print(f"  exit code after F10, Q, N: {r['exit']}")
        if r["unknown"]:
            print(f"  sequences the terminal model does not know: {r['unknown']}")
    return failed, any(r["exit"] != 0 or r["unknown"] for r in runs)


def main():
    args = sys.argv[1:]
    runs = 3
    if args[:1] == ["--runs"]:
        runs, args = int(args[1]), args[2:]
    cpu_only = args[:1] == ["--cpu"]
    if cpu_only:
        args = args[1:]
    binary = "build/dev/src/cli/kelvastrum"
    if args and os.path.exists(args[0]):
        binary, args = args[0], args[1:]
    binary = os.path.abspath(binary)
    terms = args or TERMS
    broken = over = False
    for term in terms:
        caps = TermCaps(term)
        if cpu_only:
            print(f"\nTERM={term}")
            over |= report_cpu(cpu_figures(binary, term, caps))
            continue
        results = [run_once(binary, term, caps) for _ in range(runs)]
        failed, wrong = report(term, results, cpu_figures(binary, term, caps))
        failed |= report_scroll(term, binary, caps)
        over |= failed
        broken |= wrong
    print("\nall goals hold" if not over else "\nsome goals do not hold (OVER)")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
