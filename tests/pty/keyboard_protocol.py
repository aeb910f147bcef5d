#!/usr/bin/env python3
"""The keyboard protocol on a pseudo-terminal that speaks it and on one that
stays silent.

Silent: the first screen comes at once, with the query behind it and never
waited for; ESC ends the program after the escape delay, and the protocol is
never switched on. False replies (a long run of digits ending in u, answers
to other queries with letters inside) switch nothing on and type no key. Answering: the program switches the protocol on; ESC sent
as CSI 27 u ends it, Ctrl-C sent as a protocol key ends it by SIGINT as the
terminal's own Ctrl-C would, SIGTERM and SIGHUP end it, Ctrl-Z stops it: every
end and every stop pops the protocol, before the program leaves its screen,
and it is pushed again when the program goes on.

  keyboard_protocol.py PROGRAM
"""

import os
import pathlib
import select
import signal
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, spawn  # noqa: E402

MENU_TEXT = b"F.)  Astronaut"
CHARACTERISTICS_TEXT = b"Personal Characteristics"
QUERY = b"\x1b[?u"
PUSH = b"\x1b[>1u"
POP = b"\x1b[<u"
LEAVE_SCREEN = b"\x1b[?1049l"


class Pty:
    def __init__(self, program):
        self.master, slave = open_pty()
        # Without ESCDELAY the program waits its own escape delay.
        self.pid = spawn(program, slave, unset=("ESCDELAY",))
        os.close(slave)
        self.seen = b""

    def read_until(self, text, limit_s=5.0):
        deadline = time.monotonic() + limit_s
        while text not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise AssertionError("no %r in %r" % (text, self.seen[-200:]))
            try:
                self.seen += os.read(self.master, 65536)
            except OSError:
                raise AssertionError("the pty closed before %r" % text)

    def drain(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                return
            try:
                self.seen += os.read(self.master, 65536)
            except OSError:
                return

    def wait(self, limit_s=5.0, stopped=False):
        """The status once the process ended (or stopped); reads meanwhile."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            flags = os.WNOHANG | (os.WUNTRACED if stopped else 0)
            pid, status = os.waitpid(self.pid, flags)
            if pid != 0:
                # What the program wrote just before it ended may still be
                # in the pty, unread.
                self.drain(0.2)
                return status
            self.drain(0.01)
        raise AssertionError("the program neither ended nor stopped")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.master)


def check(condition, what):
    if not condition:
        print("FAIL: " + what)
        sys.exit(1)


def answered(program):
    run = Pty(program)
    run.read_until(MENU_TEXT)
    run.read_until(QUERY)
    os.write(run.master, b"\x1b[?0u")
    run.read_until(PUSH)
    return run


def pops_before_leaving(run):
    after_push = run.seen[run.seen.rindex(PUSH):]
    return POP in after_push and after_push.index(POP) < after_push.rindex(LEAVE_SCREEN)


def silent(program):
    run = Pty(program)
    try:
        run.read_until(MENU_TEXT)
        run.read_until(QUERY)
        check(run.seen.index(QUERY) > run.seen.index(MENU_TEXT),
              "the query came before the first screen")
        started = time.monotonic()
        os.write(run.master, b"\x1b")
        status = run.wait()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "ESC did not end with 0")
        check(time.monotonic() - started >= 0.02, "a lone ESC ended at once on a silent terminal")
        check(PUSH not in run.seen and POP not in run.seen, "the protocol was switched on")
    finally:
        run.close()


def false_replies(program):
    # A run of digits ending in u is no answer, however long; an answer to
    # another query (a colour, as OSC) is read whole, so the A inside it
    # chooses no class. ESC then still waits for the delay and ends it.
    run = Pty(program)
    try:
        run.read_until(MENU_TEXT)
        run.read_until(QUERY)
        os.write(run.master, b"\x1b[" + b"9" * 40 + b"u")
        os.write(run.master, b"\x1b[?" + b"1" * 40 + b"u")
        os.write(run.master, b"\x1b]11;rgb:A/A/A\x1b\\\x9d11;A\x9c")
        run.drain(0.3)
        check(PUSH not in run.seen, "the protocol was switched on by a false reply")
        check(CHARACTERISTICS_TEXT not in run.seen, "an A inside a reply chose a class")
        os.write(run.master, b"\x1b")
        status = run.wait()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
              "ESC did not end with 0 after the false replies")
        check(PUSH not in run.seen, "the protocol was switched on")
    finally:
        run.close()


def escape_at_once(program):
    run = answered(program)
    try:
        os.write(run.master, b"\x1b[27u")
        status = run.wait()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "CSI 27 u did not end with 0")
        check(pops_before_leaving(run), "no pop before the screen was left, at ESC")
    finally:
        run.close()


def ended_by(program, how, expected_signal):
    run = answered(program)
    try:
        how(run)
        status = run.wait()
        check(os.WIFSIGNALED(status) and os.WTERMSIG(status) == expected_signal,
              "status %r, not the end by signal %d" % (status, expected_signal))
        check(pops_before_leaving(run), "no pop before the screen was left (%d)" % expected_signal)
    finally:
        run.close()


def suspended_and_back(program):
    # The program leads its own session here, so the stop that Ctrl-Z asks
    # for is dropped by the kernel (an orphaned process group) and the
    # program goes straight on as after SIGCONT: the protocol must be popped
    # for the stop and pushed again after it.
    run = answered(program)
    try:
        pushes = run.seen.count(PUSH)
        os.write(run.master, b"\x1b[122;5u")  # Ctrl-Z
        deadline = time.monotonic() + 5
        while run.seen.count(PUSH) == pushes and time.monotonic() < deadline:
            run.drain(0.05)
        check(run.seen.count(PUSH) == pushes + 1, "the protocol was not back after the stop")
        check(run.seen.index(POP) < run.seen.rindex(PUSH), "no pop before the stop")
        os.write(run.master, b"\x1b[27u")
        status = run.wait()
        check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "no end after the stop")
        check(run.seen.count(POP) == run.seen.count(PUSH), "pushes and pops do not pair up")
    finally:
        run.close()


def main():
    program = os.path.realpath(sys.argv[1])
    silent(program)
    false_replies(program)
    escape_at_once(program)
    ended_by(program, lambda run: os.write(run.master, b"\x1b[99;5u"), signal.SIGINT)  # Ctrl-C
    ended_by(program, lambda run: os.kill(run.pid, signal.SIGTERM), signal.SIGTERM)
    ended_by(program, lambda run: os.kill(run.pid, signal.SIGHUP), signal.SIGHUP)
    suspended_and_back(program)


if __name__ == "__main__":
    main()
