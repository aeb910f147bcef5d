#!/usr/bin/env python3
"""A terminal that takes output slowly cannot make the program hold more.

The program runs on a pseudo-terminal whose reader takes about 1 kB a
second while it is asked, again and again, to send the whole screen anew
(Ctrl-L). The queue drains all the while, a little; it must still stay
within its bound, as behind a terminal that takes nothing (see
frozen_terminal.py): the memory within a few MB of what it was, and once
the asking stops and the reader takes everything, what waited at most the
bound of the output queue and the kernel's buffer, ending with the screen
drawn once more. (Under AddressSanitizer the memory is not checked.)

  trickling_terminal.py PROGRAM
"""

import os
import pathlib
import select
import signal
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, report, spawn  # noqa: E402
from frozen_terminal import (MEMORY_SLACK_KB, MENU_TEXT, QUEUED_BOUND,  # noqa: E402
                             memory_kb, memory_measurable, read_quietly, read_until, write_some)

CTRL_L = b"\x0c"
# The reader's pace: this many bytes every tick.
TICK_S = 0.1
BYTES_A_TICK = 100
TRICKLE_S = 6.0
# Redraws asked for every tick: far more than the reader takes.
REDRAWS_A_TICK = 200


def main():
    program = os.path.realpath(sys.argv[1])
    master, slave = open_pty()
    os.set_blocking(master, False)
    pid = spawn(program, slave)
    failures = []
    try:
        if not read_until(master, MENU_TEXT):
            return report(["the class menu did not appear"])
        read_quietly(master, 0.3)
        memory_before = memory_kb(pid)
        measurable = memory_measurable(pid)
        taken = 0
        deadline = time.monotonic() + TRICKLE_S
        while time.monotonic() < deadline:
            write_some(master, CTRL_L * REDRAWS_A_TICK)
            time.sleep(TICK_S)
            try:
                taken += len(os.read(master, BYTES_A_TICK))
            except BlockingIOError:
                pass
        if taken == 0:
            failures.append("the reader took nothing: the terminal did not trickle")
        # The last keys are in; the program may still be reading them.
        time.sleep(0.5)
        growth = memory_kb(pid) - memory_before
        if measurable and growth > MEMORY_SLACK_KB:
            failures.append(f"the memory grew by {growth} kB behind a trickling terminal")
        queued = read_quietly(master, 1.0, QUEUED_BOUND)
        if len(queued) > QUEUED_BOUND:
            failures.append(f"more than {QUEUED_BOUND} bytes waited for a terminal that took "
                            f"{taken} bytes in {TRICKLE_S} s")
        elif MENU_TEXT not in queued:
            failures.append("the screen was not drawn once the terminal took everything")
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(master)
        os.close(slave)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
