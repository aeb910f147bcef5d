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
  pty-timing.py compare PROGRAM FLOOR [REPEATS]
      Both programs in turn in every repetition, on the same pty settings:
      start to the first screen, ESC to the end, bytes of the first screen,
      of one Down and of ten Downs in one write (in KALVIX's adjustment, in
      the floor's list), peak resident memory, and CPU while idle for
      IDLE_SECONDS (environment, default 2). Prints min/median/max of each
      and the ratio of the medians.
  pty-timing.py downcost PROGRAM [DOWNS]
      Instructions (valgrind's callgrind) of one Down in the adjustment, each
      struck alone: a run with DOWNS Downs (default 20) less a run with none,
      divided by DOWNS.
  pty-timing.py protocol PROGRAM [REPEATS]
      The pty answers the keyboard-protocol query as a terminal that speaks
      it does; ESC then arrives as CSI 27 u. Times ESC to the end.
  pty-timing.py floors REPEATS PROGRAM... FLOOR
      Start to the first screen, and the peak resident set (VmHWM) once it
      stands, of each program in turn in every repetition; medians, and the
      ratios to the last program's taken repetition by repetition.
  pty-timing.py syscalls PROGRAM
      The same ESC under strace -f: the system calls from the read that
      takes the ESC to the end of the process, by name (needs strace).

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
    return read_until_bytes(master, text, limit_s)[0]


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


def read_quiet(master, quiet_s=0.3, limit_s=5.0):
    """Reads until nothing more arrives for quiet_s; returns the bytes."""
    seen = b""
    deadline = time.perf_counter() + limit_s
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([master], [], [], quiet_s)
        if not ready:
            break
        try:
            seen += os.read(master, 65536)
        except OSError:
            break
    return seen


def cpu_ms(pid):
    """The process's CPU time so far: the scheduler's nanosecond clock."""
    with open("/proc/%d/schedstat" % pid) as f:
        return int(f.read().split()[0]) / 1e6


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


DOWN = b"\x1b[B"


def to_adjustment(master):
    """KALVIX: class A, keep the rolls; the adjustment's bar is then up."""
    os.write(master, b"a")
    read_until(master, b"SPACE to keep")
    os.write(master, b" ")
    read_until(master, b"RETURN")
    read_quiet(master)


def one_run(argv, figures, adjustment):
    pid, master, start = spawn(argv)
    try:
        first = read_until_bytes(master, LAST_TEXT)
        figures.setdefault("start to first screen (ms)", []).append(
            (first[0] - start) * 1000)
        figures.setdefault("bytes, first screen", []).append(
            len(first[1]) + len(read_quiet(master)))
        idle = float(os.environ.get("IDLE_SECONDS", "2"))
        before = cpu_ms(pid)
        time.sleep(idle)
        figures.setdefault("CPU idle %gs (ms)" % idle, []).append(cpu_ms(pid) - before)
        if adjustment:
            to_adjustment(master)
        os.write(master, DOWN)
        figures.setdefault("bytes, one Down", []).append(len(read_quiet(master)))
        os.write(master, DOWN * 10)
        figures.setdefault("bytes, ten Downs in one write", []).append(len(read_quiet(master)))
        figures.setdefault("peak RSS (kB)", []).append(peak_kb(pid))
    finally:
        finish(pid, master)
    figures.setdefault("ESC to end (ms)", []).append(time_escape(argv))


def read_until_bytes(master, text, limit_s=5.0):
    """Reads the pty until `text` has arrived; returns the time it did and
    the bytes read."""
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
    return time.perf_counter(), seen


def compare(program, floor, repeats):
    ours, theirs = {}, {}
    for _ in range(repeats):
        one_run([program], ours, True)
        one_run([floor], theirs, False)
    print("%-32s %-24s %-24s %s" % ("figure (min/median/max)", "kalvix", "floor", "ratio"))
    for name in ours:
        a, b = ours[name], theirs[name]
        ma, mb = statistics.median(a), statistics.median(b)
        ratio = "%.2f" % (ma / mb) if mb else "-"
        fmt = lambda v: "%g/%g/%g" % (round(min(v), 2), round(statistics.median(v), 2),
                                      round(max(v), 2))
        print("%-32s %-24s %-24s %s" % (name, fmt(a), fmt(b), ratio))


def time_protocol_escape(argv):
    pid, master, _ = spawn(argv)
    try:
        seen = read_until_bytes(master, LAST_TEXT)[1]
        seen += read_quiet(master, 0.1)
        if b"\x1b[?u" not in seen:
            raise RuntimeError("no keyboard-protocol query")
        os.write(master, b"\x1b[?0u")
        if b"\x1b[>1u" not in read_until_bytes(master, b"\x1b[>1u")[1]:
            raise RuntimeError("the protocol was not enabled")
        time.sleep(0.2)
        start = time.perf_counter()
        os.write(master, b"\x1b[27u")
        ended = drain_until_exit(master, pid)
    finally:
        finish(pid, master)
    return (ended - start) * 1000


def instructions(program, downs):
    """Instructions of a whole run of `program` under callgrind: to the
    adjustment, `downs` Downs one by one, then SIGTERM."""
    import tempfile
    out = tempfile.mktemp(prefix="kalvix-downcost-")
    argv = ["/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program]
    pid, master, _ = spawn(argv)
    try:
        read_until(master, LAST_TEXT, 60)
        read_quiet(master, 1.0)
        os.write(master, b"a")
        read_until(master, b"SPACE to keep", 30)
        os.write(master, b" ")
        read_until(master, b"RETURN", 30)
        read_quiet(master, 1.0)
        for _ in range(downs):
            os.write(master, DOWN)
            if not read_quiet(master, 1.0):
                raise RuntimeError("no update after a Down")
        os.kill(pid, 15)
        os.waitpid(pid, 0)
        pid = None
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
        raise RuntimeError("no totals in " + out)
    finally:
        if pid is not None:
            finish(pid, master)
        else:
            os.close(master)
        if os.path.exists(out):
            os.remove(out)


def escape_syscalls(program):
    """System calls of `program` after the read that takes ESC (CSI 27 u),
    to its end, counted under strace -f."""
    import re
    import tempfile
    out = tempfile.mktemp(prefix="kalvix-syscalls-")
    try:
        time_protocol_escape(["/usr/bin/strace", "-f", "-o", out, program])
        with open(out) as f:
            lines = f.read().splitlines()
    finally:
        if os.path.exists(out):
            os.remove(out)
    taken = max(i for i, line in enumerate(lines) if "read(" in line and "\\33[27u" in line)
    counts = {}
    for line in lines[taken + 1:]:
        call = re.match(r"\d+\s+(\w+)\(", line)
        if call:
            counts[call.group(1)] = counts.get(call.group(1), 0) + 1
    return counts


def peak_at_first_screen(argv):
    pid, master, _ = spawn(argv)
    try:
        read_until(master, LAST_TEXT)
        return peak_kb(pid)
    finally:
        finish(pid, master)


def floors(repeats, programs):
    starts = {p: [] for p in programs}
    peaks = {p: [] for p in programs}
    for _ in range(repeats):
        for p in programs:
            starts[p].append(time_startup([p]))
            peaks[p].append(peak_at_first_screen([p]))
    floor = programs[-1]
    for p in programs:
        start_ratio = statistics.median(a / b for a, b in zip(starts[p], starts[floor]))
        peak_ratio = statistics.median(a / b for a, b in zip(peaks[p], peaks[floor]))
        print("%-50s start %.2f ms (x%.2f), peak %d kB (x%.2f)" % (
            p, statistics.median(starts[p]), start_ratio, statistics.median(peaks[p]), peak_ratio))


def report(name, values):
    print("%s: %s ms; median %.2f ms" % (name, " ".join("%.2f" % v for v in values),
                                        statistics.median(values)))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("startup", "escape", "compare", "protocol",
                                                 "downcost", "syscalls", "floors"):
        sys.exit(__doc__)
    if sys.argv[1] == "floors":
        floors(int(sys.argv[2]), [os.path.realpath(p) for p in sys.argv[3:]])
        return
    mode, program = sys.argv[1], os.path.realpath(sys.argv[2])
    if mode == "compare":
        if len(sys.argv) < 4:
            sys.exit(__doc__)
        compare(program, os.path.realpath(sys.argv[3]),
                int(sys.argv[4]) if len(sys.argv) > 4 else 11)
        return
    if mode == "syscalls":
        counts = escape_syscalls(program)
        print("system calls from ESC to the end: %d (%s)" % (
            sum(counts.values()), ", ".join("%s %d" % item for item in sorted(counts.items()))))
        return
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    if mode == "downcost":
        downs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
        base, more = instructions(program, 0), instructions(program, downs)
        print("instructions per Down: %d (runs of %d and %d instructions)"
              % ((more - base) / downs, base, more))
        return
    if mode == "protocol":
        report("ESC (CSI 27 u) to the end of the process",
               [time_protocol_escape([program]) for _ in range(repeats)])
        return
    if mode == "startup":
        baseline = ["/usr/bin/printf", LAST_TEXT.decode()]
        report("baseline (printf) to the text", [time_startup(baseline) for _ in range(repeats)])
        report("kalvix to the first full screen", [time_startup([program]) for _ in range(repeats)])
    else:
        report("ESC to the end of the process", [time_escape([program]) for _ in range(repeats)])


if __name__ == "__main__":
    main()
