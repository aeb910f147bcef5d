#!/usr/bin/env python3
"""Times KALVIX on a pseudo-terminal of 80x25, with no terminal multiplexer
in between.

  pty-timing.py startup PROGRAM [REPEATS]
      From the child's last instant before execve (stamped by the child and
      sent through a pipe; fork itself is left out) to the moment the last
      line of the first screen (the class menu's "F.)  Astronaut") has been
      read from the pty. The same is timed for a baseline that only prints
      that text: what exec and the pty round trip cost without the program.
  pty-timing.py escape PROGRAM [REPEATS]
      From writing ESC at the class menu to the process's end (its pidfd
      becoming readable).

Prints each repetition in milliseconds and the median.
"""

import fcntl
import os
import select
import statistics
import struct
import sys
import termios
import time

LAST_TEXT = b"F.)  Astronaut"
TERM = "xterm-256color"


def spawn(argv):
    """Forks argv onto a new pty of 80x25; returns (pid, master fd, the
    monotonic time just before the child's execve)."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    stamp_read, stamp_write = os.pipe()  # both closed on exec
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.close(stamp_read)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        if slave > 2:
            os.close(slave)
        env = {k: v for k, v in os.environ.items() if k != "ESCDELAY"}
        env["TERM"] = TERM
        try:
            os.write(stamp_write, struct.pack("d", time.perf_counter()))
            os.execve(argv[0], argv, env)
        finally:
            os._exit(127)
    os.close(slave)
    os.close(stamp_write)
    (before_exec,) = struct.unpack("d", os.read(stamp_read, 8))
    os.close(stamp_read)
    return pid, master, before_exec


def read_until(master, text, limit_s=5.0):
    """Reads the pty until `text` has arrived; returns the time it did."""
    seen = b""
    deadline = time.perf_counter() + limit_s
    while text not in seen:
        left = deadline - time.perf_counter()
        if left <= 0:
            raise RuntimeError("timed out waiting for %r" % text)
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            try:
                seen += os.read(master, 65536)
            except OSError:
                raise RuntimeError("pty closed before %r" % text)
    return time.perf_counter()


def drain_until_exit(master, pid, limit_s=5.0):
    """Reads the pty until the process has ended; returns the time it did."""
    pidfd = os.pidfd_open(pid)
    deadline = time.perf_counter() + limit_s
    try:
        while True:
            left = deadline - time.perf_counter()
            if left <= 0:
                raise RuntimeError("the program did not end")
            ready, _, _ = select.select([pidfd, master], [], [], left)
            if pidfd in ready:
                return time.perf_counter()
            try:
                os.read(master, 65536)
            except OSError:
                pass
    finally:
        os.close(pidfd)


def finish(pid, master):
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(master)


def time_startup(argv):
    pid, master, start = spawn(argv)
    try:
        shown = read_until(master, LAST_TEXT)
    finally:
        finish(pid, master)
    return (shown - start) * 1000


def time_escape(argv):
    pid, master, _ = spawn(argv)
    try:
        read_until(master, LAST_TEXT)
        time.sleep(0.2)  # the program is now blocked waiting for a key
        start = time.perf_counter()
        os.write(master, b"\x1b")
        ended = drain_until_exit(master, pid)
    finally:
        finish(pid, master)
    return (ended - start) * 1000


def report(name, values):
    print("%s: %s ms; median %.2f ms" % (name, " ".join("%.2f" % v for v in values),
                                        statistics.median(values)))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("startup", "escape"):
        sys.exit(__doc__)
    mode, program = sys.argv[1], os.path.realpath(sys.argv[2])
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    if mode == "startup":
        baseline = ["/usr/bin/printf", LAST_TEXT.decode()]
        report("baseline (printf) to the text", [time_startup(baseline) for _ in range(repeats)])
        report("kalvix to the first full screen", [time_startup([program]) for _ in range(repeats)])
    else:
        report("ESC to the end of the process", [time_escape([program]) for _ in range(repeats)])


if __name__ == "__main__":
    main()
