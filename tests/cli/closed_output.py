#!/usr/bin/env python3
"""Standard output whose reader has gone: the program ends quietly by SIGPIPE,
as a filter does; with SIGPIPE ignored it says so and exits with status 1.

  closed_output.py PROGRAM
"""

import os
import signal
import subprocess
import sys


def run_into_closed_pipe(program, arguments, ignore_sigpipe):
    read_end, write_end = os.pipe()
    os.close(read_end)

    def before_exec():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN if ignore_sigpipe else signal.SIG_DFL)

    try:
        done = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, stdout=write_end,
                              stderr=subprocess.PIPE, preexec_fn=before_exec, timeout=10)
    finally:
        os.close(write_end)
    return done.returncode, done.stderr.decode()


def main():
    program = os.path.realpath(sys.argv[1])
    failures = []
    for arguments in (["--help"], ["--version"]):
        status, err = run_into_closed_pipe(program, arguments, ignore_sigpipe=False)
        if status != -signal.SIGPIPE or err:
            failures.append(f"{arguments}: status {status}, standard error {err!r}")
        status, err = run_into_closed_pipe(program, arguments, ignore_sigpipe=True)
        if status != 1 or "cannot write to standard output" not in err:
            failures.append(f"{arguments} with SIGPIPE ignored: status {status}, {err!r}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
