"""What the Python tests of the built program share: starting it on a
pseudo-terminal of its own, as a terminal emulator starts a shell, and the
report a test ends with.

A script in tests/pty/ or tests/cli/ finds this folder by its own path:

  sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
"""

import fcntl
import os
import signal
import struct
import termios

# A shell starts background jobs with SIGINT and SIGQUIT ignored, and the
# program keeps a signal it was started with ignored: the tests that end it
# by a signal need each at its default.
END_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)


def set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def open_pty(rows=25, columns=80):
    """A new pseudo-terminal of that size: (master, slave)."""
    master, slave = os.openpty()
    set_size(slave, rows, columns)
    return master, slave


def spawn(program, slave, arguments=(), unset=()):
    """Starts the program in a session of its own whose controlling terminal
    is `slave`, with TERM=xterm-256color and without the variables named in
    `unset`; returns its pid."""
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        for signum in END_SIGNALS:
            signal.signal(signum, signal.SIG_DFL)
        env = {name: value for name, value in os.environ.items() if name not in unset}
        env["TERM"] = "xterm-256color"
        try:
            os.execve(program, [program, *arguments], env)
        finally:
            os._exit(127)
    return pid


def report(failures):
    """Prints each failure, or that all passed; the test's exit status."""
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("all checks passed")
    return 1 if failures else 0
