#!/usr/bin/env python3
"""A terminal that stops taking output cannot hold the program.

The program runs on a pseudo-terminal whose reader stops reading: once after
Ctrl-S (XOFF) with redraws queued behind it, once under a paste of 100 KB
that is never answered by a read. Each of SIGTERM, SIGINT, SIGHUP and SIGQUIT
must then still end it by that signal (within 2 s, a bound against a hang),
with the terminal's modes as they were before it started.

Behind Ctrl-S, 200,000 Ctrl-L (each a request to send the whole screen
again) must leave the program's memory within a few MB of what it was, and
once Ctrl-Q lets the output go, what waited is at most the bound of the
output queue and ends with the screen drawn once more. (Under
AddressSanitizer the memory is not checked.)

  frozen_terminal.py PROGRAM
"""

import os
import pathlib
import select
import signal
import sys
import termios
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, report, spawn  # noqa: E402

MENU_TEXT = b"F.)  Astronaut"
CTRL_L = b"\x0c"
XOFF = b"\x13"
XON = b"\x11"
REDRAWS = 200000
# Growth of the resident memory that counts as none (allocator slack).
MEMORY_SLACK_KB = 4 * 1024
# The output queue's bound (64 kB) and one update of the screen behind it.
QUEUED_BOUND = 128 * 1024
HANG_GUARD_S = 2.0
SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT)


def read_until(master, text, limit_s=5.0):
    seen = b""
    deadline = time.monotonic() + limit_s
    while text not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            return False
        try:
            seen += os.read(master, 65536)
        except OSError:
            return False
    return True


def write_some(master, data):
    """Writes what the pty takes without waiting; returns how much."""
    try:
        return os.write(master, data)
    except BlockingIOError:
        return 0


def freeze_by_xoff(master):
    write_some(master, XOFF)
    time.sleep(0.1)
    # Each Ctrl-L sends the whole screen again, far more than the pty holds.
    for _ in range(200):
        write_some(master, CTRL_L)
    time.sleep(0.3)


def freeze_by_paste(master):
    # Keys the class menu ignores; each may cause output, none is read back.
    paste = b"1234567890" * 10000
    sent = 0
    deadline = time.monotonic() + 2.0
    while sent < len(paste) and time.monotonic() < deadline:
        sent += write_some(master, paste[sent:sent + 4096])
        write_some(master, CTRL_L)
    time.sleep(0.3)


def ended_by(pid, limit_s):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done == pid:
            return status
        time.sleep(0.02)
    return None


def trial(program, freeze, signum):
    name = f"{freeze.__name__} + {signal.Signals(signum).name}"
    master, slave = open_pty()
    os.set_blocking(master, False)
    modes_before = termios.tcgetattr(slave)
    pid = spawn(program, slave)
    failures = []
    try:
        if not read_until(master, MENU_TEXT):
            return [f"{name}: the class menu did not appear"]
        freeze(master)
        os.kill(pid, signum)
        status = ended_by(pid, HANG_GUARD_S)
        if status is None:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            return [f"{name}: the program did not end within {HANG_GUARD_S} s"]
        if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signum:
            failures.append(f"{name}: ended with status {status:#x}, not by the signal")
        if termios.tcgetattr(slave) != modes_before:
            failures.append(f"{name}: the terminal's modes were not restored")
    finally:
        os.close(master)
        os.close(slave)
    return failures


def memory_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def memory_measurable(pid):
    """False under AddressSanitizer, whose shadow memory, red zones and
    quarantine of freed blocks make the resident set no measure of the
    program's own memory; the other checks still hold there."""
    with open("/proc/%d/maps" % pid) as maps:
        return "libasan" not in maps.read()


def read_quietly(master, quiet_s, most=1 << 40):
    """What the program sends until it is quiet for `quiet_s`, stopping
    once more than `most` bytes came."""
    got = b""
    while len(got) <= most and select.select([master], [], [], quiet_s)[0]:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        got += chunk
    return got


def redraws_behind_xoff(program):
    name = "%d Ctrl-L behind Ctrl-S" % REDRAWS
    master, slave = open_pty()
    os.set_blocking(master, False)
    pid = spawn(program, slave)
    try:
        if not read_until(master, MENU_TEXT):
            return [f"{name}: the class menu did not appear"]
        read_quietly(master, 0.3)
        memory_before = memory_kb(pid)
        write_some(master, XOFF)
        time.sleep(0.1)
        read_quietly(master, 0.1)
        sent = 0
        deadline = time.monotonic() + 60
        while sent < REDRAWS and time.monotonic() < deadline:
            written = write_some(master, CTRL_L * min(4096, REDRAWS - sent))
            sent += written
            if written == 0:
                select.select([], [master], [], 0.01)
        if sent < REDRAWS:
            return [f"{name}: the program took only {sent} keys in 60 s"]
        # The keys are in; the program may still be reading the last ones.
        time.sleep(0.5)
        failures = []
        measurable = memory_measurable(pid)
        growth = memory_kb(pid) - memory_before
        if measurable and growth > MEMORY_SLACK_KB:
            failures.append(f"{name}: the memory grew by {growth} kB")
        write_some(master, XON)
        queued = read_quietly(master, 1.0, QUEUED_BOUND)
        if len(queued) > QUEUED_BOUND:
            failures.append(f"{name}: more than {QUEUED_BOUND} bytes waited for the terminal")
        if MENU_TEXT not in queued:
            failures.append(f"{name}: the screen was not drawn once the terminal took output")
        growth = memory_kb(pid) - memory_before
        if measurable and growth > MEMORY_SLACK_KB:
            failures.append(f"{name}: the memory grew by {growth} kB and stayed")
        return failures
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(master)
        os.close(slave)


def main():
    program = os.path.realpath(sys.argv[1])
    failures = redraws_behind_xoff(program)
    for freeze in (freeze_by_xoff, freeze_by_paste):
        for signum in SIGNALS:
            failures += trial(program, freeze, signum)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
