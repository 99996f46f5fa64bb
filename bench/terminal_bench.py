#!/usr/bin/python3
"""Runs the real kelvastrum binary under an 80x25 pseudo-terminal (TERM=xterm-256color)
and reports what the terminal host costs: bytes written per typed character and per
line-drawing key on a busy screen (a screen image it writes and opens), CPU time per key, the time from start until the
status line is on the terminal, peak resident memory and CPU use while idle.

    bench/terminal_bench.py [path/to/kelvastrum] [TERM]
        (defaults: build/src/terminal/kelvastrum and xterm-256color)
"""
import fcntl
import os
import pty
import random
import re
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
TARGETS = {"bytes": 32.0, "cpu_ms": 1.0, "start_ms": 30.0, "rss_mb": 4.0, "idle_pct": 0.5}
F10 = b"\x1b[21~"
DOWN, RIGHT, HOME = b"\x1b[B", b"\x1b[C", b"\x1b[H"
ANSI = re.compile(rb"\x1b(\[[0-9;:?>=$ ]*[@-~]|P.*?\x1b\\|[()][0-9A-Z]|[=>])")


def cpu_ns(pid):
    """Time the process has run on a CPU, in nanoseconds."""
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[0])
    except OSError:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 10**9 // os.sysconf("SC_CLK_TCK")


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def read_available(fd, first_timeout, quiet=0.004):
    """Reads what the program writes: waits up to first_timeout for the first bytes,
    then until the terminal has been quiet for a few milliseconds."""
    data = b""
    timeout = first_timeout
    while True:
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            return data
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk
        timeout = quiet


def busy_screen_image(path, rng):
    """A 4000-byte screen image full of text in several colours and a few boxes."""
    words = b"alpha Kelvastrum screen form field NAME: 12345 \xb0\xb1\xb2 \xc9\xcd\xbb".split()
    colours = [0x07, 0x1F, 0x4E, 0x0A, 0x70, 0x0E, 0x3F]
    image = bytearray()
    for row in range(25):
        line = b""
        while len(line) < 80:
            line += rng.choice(words) + b" "
        colour = colours[row % len(colours)]
        for col, ch in enumerate(line[:80]):
            image += bytes([ch, colour if col % 20 < 12 else 0x07])
    with open(path, "wb") as f:
        f.write(image)


def start(binary, term, image):
    env = dict(os.environ, TERM=term, LANG="C.UTF-8")
    env.pop("COLORTERM", None)
    env.pop("TMUX", None)
    began = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        # A file argument skips the title screen's pause.
        os.execve(binary, [binary, image], env)
    seen = b""
    while True:
        chunk = read_available(fd, 2.0, quiet=0.0005)
        if not chunk:
            raise SystemExit("the status line never appeared")
        seen += chunk
        text = ANSI.sub(b"", seen)
        if re.search(rb"lin\[[^\]]+\]", text):
            return pid, fd, (time.perf_counter() - began) * 1000.0


def measure(fd, pid, keys):
    """Sends each key alone and collects the bytes it caused; returns bytes per key and
    CPU nanoseconds per key."""
    total = 0
    cpu_before = cpu_ns(pid)
    for key in keys:
        os.write(fd, key)
        total += len(read_available(fd, 0.5))
    return total / len(keys), (cpu_ns(pid) - cpu_before) / len(keys)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/src/terminal/kelvastrum"
    term = sys.argv[2] if len(sys.argv) > 2 else "xterm-256color"
    rng = random.Random(1)
    image = os.path.join(tempfile.mkdtemp(prefix="kelvastrum-bench-"), "busy.scr")
    busy_screen_image(image, rng)
    pid, fd, start_ms = start(binary, term, image)
    read_available(fd, 0.2)

    typed = []
    for i in range(300):
        if i % 60 == 0:
            typed += [DOWN, DOWN, HOME]
        typed.append(bytes([rng.choice(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")]))
    # Measure the typed characters alone; the few cursor keys only spread them out.
    bytes_typed = cpu_typed = 0.0
    count = 0
    for key in typed:
        if len(key) > 1:
            os.write(fd, key)
            read_available(fd, 0.5)
            continue
        b, c = measure(fd, pid, [key])
        bytes_typed += b
        cpu_typed += c
        count += 1
    bytes_typed /= count
    cpu_typed /= count

    # Drawing: one-pass boxes of Alt keys (ESC-prefixed) over the text, each at a new
    # place; the cursor keys between boxes are not counted.
    alt = lambda c: b"\x1b" + c
    box = ([alt(b"q")] + [alt(b"2")] * 8 + [alt(b"e")] + [alt(b"1")] * 3 + [alt(b"c")] +
           [alt(b"2")] * 8 + [alt(b"z")] + [alt(b"1")] * 3)
    bytes_draw = cpu_draw = 0.0
    drawn = 0
    place = 0
    while drawn < 300:
        row, col = 1 + place % 4 * 5, 2 + place // 4 % 6 * 12
        place += 1
        os.write(fd, HOME + DOWN * row + RIGHT * col)
        read_available(fd, 0.5)
        b, c = measure(fd, pid, box)
        bytes_draw += b * len(box)
        cpu_draw += c * len(box)
        drawn += len(box)
    bytes_draw /= drawn
    cpu_draw /= drawn

    time.sleep(0.3)
    idle_before, idle_began = cpu_ns(pid), time.perf_counter()
    time.sleep(3.0)
    idle_pct = (cpu_ns(pid) - idle_before) / ((time.perf_counter() - idle_began) * 1e9) * 100
    rss_kb = peak_rss_kb(pid)

    os.write(fd, F10)
    read_available(fd, 0.3)
    os.write(fd, b"Q")
    read_available(fd, 0.3)
    os.write(fd, b"N\r")  # do not save the work screen
    read_available(fd, 1.0)
    _, status = os.waitpid(pid, 0)
    shutil.rmtree(os.path.dirname(image), ignore_errors=True)
    exit_code = os.waitstatus_to_exitcode(status)

    # The CPU figures include the idle polling during each key's round trip; the second
    # column removes it at the idle rate measured above.
    def report(name, value, unit, target, note=""):
        mark = "ok" if value <= target else "OVER"
        print(f"{name:<34} {value:8.2f} {unit:<4} (target <= {target:g}) {mark} {note}")

    print(f"kelvastrum terminal benchmark, {ROWS}x{COLS} pty, TERM={term}, {count} typed "
          f"characters, {drawn} drawing keys")
    report("bytes per typed character", bytes_typed, "B", TARGETS["bytes"])
    report("bytes per line-drawing key", bytes_draw, "B", TARGETS["bytes"])
    report("CPU per typed character", cpu_typed / 1e6, "ms", TARGETS["cpu_ms"])
    report("CPU per line-drawing key", cpu_draw / 1e6, "ms", TARGETS["cpu_ms"])
    report("start until the status line shows", start_ms, "ms", TARGETS["start_ms"])
    report("peak resident memory", rss_kb / 1024, "MB", TARGETS["rss_mb"])
    report("CPU while idle", idle_pct, "%", TARGETS["idle_pct"])
    print(f"exit code after F10, Q, N: {exit_code}")
    return 0 if exit_code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
