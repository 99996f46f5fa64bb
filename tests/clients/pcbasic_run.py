#!/usr/bin/python3
"""Runs generated BASIC programs in PC-BASIC and records what they leave behind.

Usage: pcbasic_run.py JOBS
       pcbasic_run.py --keywords   (prints the keywords BASIC tokenises, one a line)

Each line of the file JOBS is one job, its fields separated by tabs:
    program    the .BAS file to LOAD
    gosubs     line numbers, comma separated, run in order as GOSUB after KEY OFF: CLS
    keys       keystrokes queued before the first GOSUB, as hex bytes (may be empty)
    variables  string variables to record, comma separated, e.g. NAME1$,CITY$ (may be empty)
    output     path prefix of the records
    setup      a direct statement run after KEY OFF: CLS, before the first GOSUB, as hex
               bytes (may be empty)

Each job writes:
    <output>.screen  the 4000 bytes of the text page, character then attribute, row by row
    <output>.lines   the line numbers that LOAD kept, one a line
    <output>.vars    one line per variable: its name, a tab, its value in hex
    <output>.errors  every BASIC error raised, one a line (empty when none)
    <output>.free    the bytes BASIC had free right after LOAD (FRE(0))
Exit status 0 when every job ran (BASIC errors are recorded, not fatal), 2 when
PC-BASIC cannot be imported.
"""

import sys

try:
    import pcbasic
except ImportError:
    sys.stderr.write('PC-BASIC (python3-pcbasic) is not installed\n')
    sys.exit(2)


def run_job(program, gosubs, keys, variables, output, setup):
    errors = []
    with pcbasic.Session(input_streams=None, output_streams=None, soft_linefeed=True,
                         text_width=80, video='cga', monitor='rgb') as session:
        session.start()
        impl = session._impl
        report = impl._handle_error

        def record_error(e):
            line = impl.program.get_line_number(e.pos) if e.pos is not None else None
            errors.append(e.get_message(line).decode('cp437').strip())
            report(e)

        impl._handle_error = record_error
        bound = session.bind_file(program)
        session.execute(b'LOAD "' + bytes(bound) + b'"')
        with open(output + '.free', 'w') as f:
            f.write('%d\n' % session.evaluate(b'FRE(0)'))
        session.execute(b'KEY OFF: CLS')
        if setup:
            session.execute(setup)
        if keys:
            session.press_keys(keys.decode('latin-1'))
        # Without this, an INPUT that runs out of keys waits for ever.
        impl.keyboard._input_closed = True
        for line in gosubs:
            try:
                session.execute(b'GOSUB ' + line)
            except pcbasic.basic.base.error.Exit:
                errors.append('input ran out of keys in GOSUB %s' % line.decode())
                break
        page = impl.display.vpage
        screen = bytearray()
        for row in range(1, 26):
            for col in range(1, 81):
                screen += page.get_char(row, col)
                screen.append(page.get_attr(row, col))
        with open(output + '.screen', 'wb') as f:
            f.write(bytes(screen))
        lines = sorted(n for n in impl.program.line_numbers if n != 65536)
        with open(output + '.lines', 'w') as f:
            f.write(''.join('%d\n' % n for n in lines))
        with open(output + '.vars', 'w') as f:
            for name in variables:
                value = session.get_variable(name)
                f.write('%s\t%s\n' % (name.decode(), value.hex()))
    with open(output + '.errors', 'w') as f:
        f.write(''.join(e + '\n' for e in errors))


def print_keywords():
    from pcbasic.basic.base import tokens
    words = set()
    for name, value in vars(tokens).items():
        if name.startswith('KW_') and value.rstrip(b'$').isalpha():
            words.add(value.rstrip(b'$').decode())
    sys.stdout.write(''.join(w + '\n' for w in sorted(words)))


def main():
    if sys.argv[1] == '--keywords':
        print_keywords()
        return 0
    with open(sys.argv[1], 'rb') as f:
        jobs = [line.rstrip(b'\n').split(b'\t') for line in f if line.strip()]
    for program, gosubs, keys, variables, output, setup in jobs:
        run_job(program.decode(), [g for g in gosubs.split(b',') if g],
                bytes.fromhex(keys.decode()), [v for v in variables.split(b',') if v],
                output.decode(), bytes.fromhex(setup.decode()))
    return 0


if __name__ == '__main__':
    sys.exit(main())
