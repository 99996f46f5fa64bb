"""What a terminal type offers for painting a screen, read from its terminfo entry: which
of the ECMA-48 cursor moves, erases and REP it has, whether it erases in the current
background (bce), and its colours. Only capabilities whose terminfo strings give the
ECMA-48 sequence are counted as there."""
import json
import subprocess
import sys

# Each capability with test parameters and the ECMA-48 bytes it must give.
PROBES = {
    "cup": ((4, 9), b"\x1b[5;10H"),
    "hpa": ((9,), b"\x1b[10G"),
    "vpa": ((4,), b"\x1b[5d"),
    "cuf": ((7,), b"\x1b[7C"),
    "cub": ((7,), b"\x1b[7D"),
    "cuu": ((7,), b"\x1b[7A"),
    "cud": ((7,), b"\x1b[7B"),
    "ech": ((7,), b"\x1b[7X"),
    "rep": ((ord("x"), 7), b"x\x1b[6b"),
    "el": ((), b"\x1b[K"),
    "cr": ((), b"\r"),
    "cub1": ((), b"\b"),
    "cud1": ((), b"\n"),
}

# The keys a benchmark types, by terminfo name.
KEYS = ["kf1", "kf3", "kf10", "kcuu1", "kcud1", "kcub1", "kcuf1", "khome"]

_PROBE_SCRIPT = r"""
import curses, json, os, sys
probes = json.loads(sys.argv[2])
keys = json.loads(sys.argv[3])
curses.setupterm(sys.argv[1], os.open(os.devnull, os.O_WRONLY))
found = {}
for name, (params, want) in probes.items():
    value = curses.tigetstr(name)
    found[name] = value is not None and curses.tparm(value, *params) == want.encode("latin-1")
setaf = curses.tigetstr("setaf")
found["bright"] = setaf is not None and curses.tparm(setaf, 9) == b"\x1b[91m"
found["bce"] = curses.tigetflag("bce") == 1
found["wrap"] = curses.tigetflag("am") == 1 and curses.tigetflag("xenl") == 1
found["colors"] = curses.tigetnum("colors")
found["cnorm"] = len(curses.tigetstr("cnorm") or b"")
found["civis"] = len(curses.tigetstr("civis") or b"")
found["keys"] = {k: (curses.tigetstr(k) or b"").decode("latin-1") for k in keys}
print(json.dumps(found))
"""


class TermCaps:
    def __init__(self, term):
        probes = {name: (params, want.decode("latin-1")) for name, (params, want) in PROBES.items()}
        # The curses module reads one terminfo entry per process.
        out = subprocess.run([sys.executable, "-c", _PROBE_SCRIPT, term, json.dumps(probes),
                              json.dumps(KEYS)],
                             check=True, capture_output=True, text=True).stdout
        found = json.loads(out)
        self.term = term
        self.has = {name: found[name] for name in PROBES}
        self.bright = found["bright"]
        self.bce = found["bce"]
        self.wrap = found["wrap"]  # am and xenl: after the last column the next glyph wraps
        self.colors = found["colors"]
        self.cnorm = found["cnorm"]
        self.civis = found["civis"]
        self.keys = {name: value.encode("latin-1") for name, value in found["keys"].items()}
