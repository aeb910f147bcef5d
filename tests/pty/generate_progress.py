#!/usr/bin/env python3
"""A batch shows its progress on standard error only when that is a terminal:
one line drawn over with carriage returns, no sooner than a second into the
batch and at most ten times a second, wiped when the batch ends. Into a pipe
it writes nothing there, nor between characters that stream onto the same
terminal, which are progress enough.

  generate_progress.py PROGRAM
"""

import os
import pathlib
import pty
import re
import select
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402

RUN_S = 2.5
failures = []


def batch(program, stderr, stdout=subprocess.DEVNULL):
    return subprocess.Popen([program, "--generate", "1000000000", "--jobs", "2", "--format",
                             "csv"], stdin=subprocess.DEVNULL, stdout=stdout,
                            stderr=stderr, preexec_fn=lambda: signal.signal(signal.SIGTERM,
                                                                            signal.SIG_DFL))


def read_for(master, seconds):
    shown = b""
    started = time.monotonic()
    while time.monotonic() - started < seconds:
        if select.select([master], [], [], 0.05)[0]:
            try:
                shown += os.read(master, 65536)
            except OSError:
                break
    return shown


def on_a_terminal(program):
    master, slave = pty.openpty()
    started = time.monotonic()
    process = batch(program, slave)
    os.close(slave)
    shown = b""
    first = None
    while time.monotonic() - started < RUN_S:
        if select.select([master], [], [], 0.05)[0]:
            got = os.read(master, 65536)
            if first is None and got:
                first = time.monotonic() - started
            shown += got
    process.send_signal(signal.SIGTERM)
    status = process.wait(timeout=60)
    while select.select([master], [], [], 0.5)[0]:
        try:
            got = os.read(master, 65536)
        except OSError:
            break
        if not got:
            break
        shown += got
    os.close(master)
    lines = re.findall(rb"\r(\[[#.]{20}\] \d+ of 1000000000[^\r\x1b]*)\x1b\[K", shown)
    if status != -signal.SIGTERM:
        failures.append(f"on a terminal: status {status}")
    if not lines:
        failures.append(f"no progress line on the terminal: {shown[:200]!r}")
        return
    if first is not None and first < 0.9:
        failures.append(f"progress after {first:.2f} s, before a second had passed")
    # At most ten a second over the time it could draw them, and one more.
    if len(lines) > 10 * (RUN_S - 1) + 2:
        failures.append(f"{len(lines)} redraws in {RUN_S - 1:.1f} s")
    if not shown.endswith(b"\r\x1b[K"):
        failures.append(f"the line was not wiped at the end: {shown[-80:]!r}")
    if b"\n" in shown:
        failures.append("the progress took more than one line")


def into_a_pipe(program):
    process = batch(program, subprocess.PIPE)
    time.sleep(1.5)
    process.send_signal(signal.SIGTERM)
    err = process.stderr.read()
    process.wait(timeout=60)
    if err:
        failures.append(f"standard error into a pipe got {err[:100]!r}")


def characters_on_the_terminal(program):
    master, slave = pty.openpty()
    process = batch(program, slave, slave)
    os.close(slave)
    shown = read_for(master, 1.8)
    process.send_signal(signal.SIGTERM)
    shown += read_for(master, 0.5)
    process.wait(timeout=60)
    os.close(master)
    if not shown.startswith(b"class,race,gender,"):
        failures.append(f"the characters did not come on the terminal: {shown[:80]!r}")
    if re.search(rb"\[[#.]{20}\] \d+ of", shown):
        failures.append("a progress line between the characters on the terminal")


def main():
    program = os.path.realpath(sys.argv[1])
    on_a_terminal(program)
    into_a_pipe(program)
    characters_on_the_terminal(program)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
