#!/usr/bin/env python3
"""Standard output whose reader has gone: the program ends quietly by SIGPIPE,
as a filter does; with SIGPIPE ignored it says so and exits with status 1.
Standard output into a file past the size limit (ulimit -f): the write fails
and is reported (status 1), instead of SIGXFSZ killing the program.

  closed_output.py PROGRAM
"""

import os
import pathlib
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402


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


def run_into_small_limit(program, arguments, limit):
    def before_exec():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "out"), "wb") as out:
            done = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.PIPE, preexec_fn=before_exec, timeout=10)
        written = os.path.getsize(os.path.join(folder, "out"))
    return done.returncode, done.stderr.decode(), written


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
    limit = 512
    status, err, written = run_into_small_limit(program, ["--help"], limit)
    if status != 1 or "cannot write to standard output" not in err or written > limit:
        failures.append(f"--help past the size limit: status {status}, {err!r}, {written} bytes")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
