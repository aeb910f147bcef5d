#!/usr/bin/env python3
"""A long replay on a terminal ends at once on Ctrl-C or SIGTERM.

The record of a character holds a million keys (the bonus points given and
taken back in the adjustment, half a million times). Once the program has
taken the terminal over (its modes change: no echo, no line editing), the
replay on the terminal begins; Ctrl-C typed then, or a SIGTERM sent, must end
the program by that signal within a second (a bound against waiting for the
record to run out), with the terminal's modes as they were before.

  replay_signals.py PROGRAM
"""

import json
import os
import pathlib
import signal
import sys
import tempfile
import termios
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, report, spawn  # noqa: E402

OLD_SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "data",
                         "version-1-three-characters.json")
TAKE_OVER_S = 120.0
END_BOUND_S = 1.0
CTRL_C = b"\x03"


def long_record(folder):
    with open(OLD_SHEET) as old:
        sheet = json.load(old)
    keys = sheet["record"]["keys"]
    adjustment = keys.index("Space") + 1
    sheet["record"]["keys"] = keys[:adjustment] + ["+", "-"] * 500000 + keys[adjustment:]
    path = os.path.join(folder, "long.json")
    with open(path, "w") as out:
        json.dump(sheet, out, separators=(",", ":"))
    return path


def drain(master):
    try:
        while os.read(master, 65536):
            pass
    except (BlockingIOError, OSError):
        pass


def taken_over(master, slave, pid):
    """Waits until the program has set the terminal's modes for the game."""
    deadline = time.monotonic() + TAKE_OVER_S
    while time.monotonic() < deadline:
        drain(master)
        if not termios.tcgetattr(slave)[3] & termios.ICANON:
            return True
        if os.waitpid(pid, os.WNOHANG)[0] == pid:
            return False
        time.sleep(0.005)
    return False


def ended_by(master, pid, limit_s):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        drain(master)
        done, status = os.waitpid(pid, os.WNOHANG)
        if done == pid:
            return status
        time.sleep(0.005)
    return None


def trial(program, record, name, signum, send):
    master, slave = open_pty()
    os.set_blocking(master, False)
    modes_before = termios.tcgetattr(slave)
    pid = spawn(program, slave, ["--no-keep", "--replay", record])
    try:
        if not taken_over(master, slave, pid):
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            return [f"{name}: the program never took the terminal over"]
        sent = time.monotonic()
        send(master, pid)
        status = ended_by(master, pid, END_BOUND_S)
        if status is None:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            return [f"{name}: the program did not end within {END_BOUND_S} s"]
        print(f"{name}: ended {time.monotonic() - sent:.3f} s after the signal")
        failures = []
        if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signum:
            failures.append(f"{name}: ended with status {status:#x}, not by the signal")
        if termios.tcgetattr(slave) != modes_before:
            failures.append(f"{name}: the terminal's modes were not restored")
        return failures
    finally:
        os.close(master)
        os.close(slave)


def main():
    program = os.path.realpath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        record = long_record(folder)
        failures += trial(program, record, "Ctrl-C", signal.SIGINT,
                          lambda master, pid: os.write(master, CTRL_C))
        failures += trial(program, record, "SIGTERM", signal.SIGTERM,
                          lambda master, pid: os.kill(pid, signal.SIGTERM))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
