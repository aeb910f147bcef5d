#!/usr/bin/env python3
"""A window far larger than any screen can neither crash the program nor eat
its memory.

The screen library counts rows and columns in 16 bits and keeps copies of
every cell it knows of: the program tells it of no more than 1000 of each.
Started in a window of 40000 by 40000, the program draws the class menu
with its memory within a bound far below what that many cells would take.
Resized to huge windows and back (the terminal sends SIGWINCH), it lives
and draws again each time; ESC then ends it with status 0. (Under
AddressSanitizer the memory is not checked.)

  huge_window.py PROGRAM
"""

import os
import pathlib
import select
import signal
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, set_size, spawn  # noqa: E402

MENU_TEXT = b"F.)  Astronaut"
CTRL_L = b"\x0c"
NORMAL = (25, 80)
HUGE = ((40000, 40000), (32768, 80), (25, 65535), (5000, 5000))
# What the screen library's copies of a window of 1000 by 1000 take, with
# room to spare; a window of 5000 by 5000 took 2.1 GB before.
MEMORY_BOUND_KB = 200 * 1024


class Run:
    def __init__(self, program, rows, columns):
        self.master, self.slave = open_pty(rows, columns)
        self.pid = spawn(program, self.slave)
        os.set_blocking(self.master, False)
        self.seen = b""

    def read_until(self, text, what, limit_s=5.0):
        start = len(self.seen)
        deadline = time.monotonic() + limit_s
        while text not in self.seen[start:]:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                fail("%s: no %r in %r" % (what, text, self.seen[-200:]))
            try:
                self.seen += os.read(self.master, 1 << 20)
            except BlockingIOError:
                pass
            except OSError:
                fail("%s: the pty closed (%r)" % (what, self.seen[-200:]))

    def alive(self, what):
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid != 0:
            fail("%s: the program ended with status %#x" % (what, status))

    def memory_kb(self):
        """The resident set, or 0 where it measures nothing."""
        if not memory_measurable(self.pid):
            return 0
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def wait(self, limit_s=5.0):
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                return status
            select.select([self.master], [], [], 0.02)
            try:
                self.seen += os.read(self.master, 1 << 20)
            except OSError:
                pass
        fail("the program did not end")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.master)
        os.close(self.slave)


def memory_measurable(pid):
    """False under AddressSanitizer, whose shadow memory, red zones and
    quarantine of freed blocks make the resident set no measure of the
    program's own memory; the other checks still hold there."""
    with open("/proc/%d/maps" % pid) as maps:
        return "libasan" not in maps.read()


def fail(what):
    print("FAIL: " + what)
    sys.exit(1)


def started_huge(program):
    run = Run(program, 40000, 40000)
    try:
        run.read_until(MENU_TEXT, "started in 40000 by 40000")
        memory = run.memory_kb()
        if memory > MEMORY_BOUND_KB:
            fail("started in 40000 by 40000: %d kB in memory" % memory)
        os.write(run.master, b"\x1b")
        status = run.wait()
        if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
            fail("started in 40000 by 40000: ESC ended with status %#x" % status)
    finally:
        run.close()


def resized_huge_and_back(program):
    run = Run(program, *NORMAL)
    try:
        run.read_until(MENU_TEXT, "the first screen")
        for rows, columns in HUGE:
            what = "resized to %d by %d" % (rows, columns)
            set_size(run.slave, rows, columns)
            time.sleep(0.2)
            run.alive(what)
            os.write(run.master, CTRL_L)
            run.read_until(MENU_TEXT, what)
            if run.memory_kb() > MEMORY_BOUND_KB:
                fail("%s: %d kB in memory" % (what, run.memory_kb()))
            set_size(run.slave, *NORMAL)
            time.sleep(0.2)
            run.alive(what + " and back")
            os.write(run.master, CTRL_L)
            run.read_until(MENU_TEXT, what + " and back")
        os.write(run.master, b"\x1b")
        status = run.wait()
        if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
            fail("after the resizes ESC ended with status %#x" % status)
    finally:
        run.close()


def main():
    program = os.path.realpath(sys.argv[1])
    started_huge(program)
    resized_huge_and_back(program)
    print("all checks passed")


if __name__ == "__main__":
    main()
