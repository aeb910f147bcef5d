#!/usr/bin/env python3
"""A terminal that takes output slowly cannot make the program hold more.

The program runs on a pseudo-terminal whose reader keeps taking output, but
more slowly than the program could send it, while it is asked again and
again to send the whole screen anew (Ctrl-L). The queue drains all the while
and never empties; it must still stay within its bound, as behind a terminal
that takes nothing (see frozen_terminal.py):

- at about 1 kB a second, once the asking stops and the reader takes
  everything, what waited is at most the bound of the output queue and the
  kernel's buffer, ending with the screen drawn once more;
- at about 1 MB a second for 8 s, what went out is let go: the memory stays
  within a few MB of what it was, where keeping it would grow by the 8 MB
  the reader took.

(Under AddressSanitizer the memory is not checked.)

  trickling_terminal.py PROGRAM
"""

import os
import pathlib
import signal
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, report, spawn  # noqa: E402
from frozen_terminal import (MEMORY_SLACK_KB, MENU_TEXT, QUEUED_BOUND,  # noqa: E402
                             memory_kb, memory_measurable, read_quietly, read_until, write_some)

CTRL_L = b"\x0c"


class Pace:
    def __init__(self, name, tick_s, bytes_a_tick, seconds, redraws_a_tick):
        self.name = name
        self.tick_s = tick_s
        self.bytes_a_tick = bytes_a_tick
        self.seconds = seconds
        # Far more than the reader takes.
        self.redraws_a_tick = redraws_a_tick


SLOW = Pace("1 kB/s", 0.1, 100, 6.0, 200)
STEADY = Pace("1 MB/s", 0.01, 12 * 1024, 8.0, 200)


def take(master, most):
    """What the reader takes in one tick: up to `most` bytes, as they come."""
    got = 0
    while got < most:
        try:
            chunk = os.read(master, most - got)
        except BlockingIOError:
            break
        if not chunk:
            break
        got += len(chunk)
    return got


def trickle(program, pace):
    master, slave = open_pty()
    os.set_blocking(master, False)
    pid = spawn(program, slave)
    failures = []
    try:
        if not read_until(master, MENU_TEXT):
            return [f"{pace.name}: the class menu did not appear"]
        read_quietly(master, 0.3)
        memory_before = memory_kb(pid)
        measurable = memory_measurable(pid)
        taken = 0
        deadline = time.monotonic() + pace.seconds
        while time.monotonic() < deadline:
            write_some(master, CTRL_L * pace.redraws_a_tick)
            time.sleep(pace.tick_s)
            taken += take(master, pace.bytes_a_tick)
        if taken == 0:
            failures.append(f"{pace.name}: the reader took nothing")
        # The last keys are in; the program may still be reading them.
        time.sleep(0.5)
        growth = memory_kb(pid) - memory_before
        if measurable and growth > MEMORY_SLACK_KB:
            failures.append(f"{pace.name}: the memory grew by {growth} kB while the terminal "
                            f"took {taken} bytes")
        queued = read_quietly(master, 1.0, QUEUED_BOUND)
        if len(queued) > QUEUED_BOUND:
            failures.append(f"{pace.name}: more than {QUEUED_BOUND} bytes waited for a terminal "
                            f"that took {taken} bytes in {pace.seconds} s")
        elif MENU_TEXT not in queued:
            failures.append(f"{pace.name}: the screen was not drawn once the terminal took "
                            "everything")
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(master)
        os.close(slave)
    return failures


def main():
    program = os.path.realpath(sys.argv[1])
    failures = []
    for pace in (SLOW, STEADY):
        failures += trickle(program, pace)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
