#!/usr/bin/python3
"""Opens a dense art file of 10 000 rows in the real kelvastrum binary in an 80x25
pseudo-terminal and reports the time to the first frame (wall and CPU), the peak
resident memory and the frame a page move costs, against the goals: under 0.1 s and at
most 8 MB.

    bench/tall_document_bench.py [path/to/kelvastrum]
        (default: build/dev/src/cli/kelvastrum)
"""
import fcntl
import os
import pty
import random
import select
import signal
import struct
import termios
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from term_caps import TermCaps  # noqa: E402
from terminal_bench import Session, status_field  # noqa: E402

ROWS = 10000
TIME_GOAL_S = 0.1
RSS_GOAL_MB = 8.0


def dense_binary_text(path, rows):
    """BinaryText of rows rows: shades and blocks in changing colours, no blank cell."""
    rng = random.Random(7)
    glyphs = b"\xb0\xb1\xb2\xdb\xdc\xdf#*+"
    with open(path, "wb") as f:
        for _ in range(rows):
            row = bytearray()
            for _ in range(80):
                row.append(rng.choice(glyphs))
                row.append(rng.randrange(1, 0x80))
            f.write(row)


def raw_first_frame_seconds(binary, workdir, art):
    """From the spawn to the status line's last field arriving, reading the raw bytes
    only (no terminal model in between to slow the reading)."""
    fd, tty = pty.openpty()
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    name = os.ttyname(tty)
    os.close(tty)
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    start = time.monotonic()
    pid = os.posix_spawn(binary, [binary, art], env, setsid=True, file_actions=[
        (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
        (os.POSIX_SPAWN_DUP2, 0, 1),
        (os.POSIX_SPAWN_DUP2, 0, 2),
    ])
    seen = b""
    while b"lin[" not in seen and time.monotonic() - start < 5:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            seen += os.read(fd, 65536)
    elapsed = time.monotonic() - start
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/dev/src/cli/kelvastrum")
    workdir = tempfile.mkdtemp(prefix="kelvastrum-tall-")
    try:
        art = os.path.join(workdir, "tall.bin")
        dense_binary_text(art, ROWS)
        wall = raw_first_frame_seconds(binary, workdir, art)
        caps = TermCaps("xterm-256color")
        s = Session(binary, "xterm-256color", caps, workdir, art)
        alt_pgdn = b"\x1b[6;3~"
        page_bytes, page_floor = s.step(alt_pgdn)
        rss_mb = status_field(s.pid, "VmHWM") / 1024
        s.kill()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"open {ROWS}-row file: first frame after {wall * 1000:.1f} ms wall, "
          f"{s.first_frame_cpu_ms:.1f} ms CPU (goal < {TIME_GOAL_S * 1000:.0f} ms); "
          f"peak memory {rss_mb:.1f} MB (goal <= {RSS_GOAL_MB:.0f} MB)")
    print(f"page move (Alt-PgDn): {page_bytes} bytes, floor {page_floor}, "
          f"ratio {page_bytes / max(page_floor, 1):.2f}")
    ok = wall < TIME_GOAL_S and rss_mb <= RSS_GOAL_MB
    print("all goals hold" if ok else "some goals do not hold (OVER)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
