#!/usr/bin/env python3
"""A replay file that the program has not the memory to read is refused like
any unusable file: one line on standard error and status 2, never an abort.

The program runs with its address space limited (RLIMIT_AS) to about what it
needs to start, and reads a sheet of two million keys (8 MB, just under the
limit of a sheet file), whose record alone takes several times that.

  replay_out_of_memory.py PROGRAM
"""

import json
import os
import pathlib
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402

SKIPPED = 77
OLD_SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "data",
                         "version-1-three-characters.json")


def run_limited(program, arguments, limit):
    def before_exec():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    done = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          preexec_fn=before_exec, start_new_session=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode(errors="replace")


def main():
    program = os.path.realpath(sys.argv[1])
    with open(OLD_SHEET) as old:
        sheet = json.load(old)
    sheet["record"]["keys"] = ["x"] * 2000000 + sheet["record"]["keys"]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "many-keys.json")
        with open(path, "w") as out:
            json.dump(sheet, out, separators=(",", ":"))
        # The least address space in which the program starts, found by
        # doubling from 16 MB, and a little more for the file itself.
        limit = 16 << 20
        while run_limited(program, ["--version"], limit)[0] != 0:
            limit *= 2
            if limit > (1 << 30):
                # A sanitizer's shadow memory needs far more address space.
                print("the program does not start with a limited address space: skipped")
                return SKIPPED
        limit += 24 << 20
        status, out, err = run_limited(program, ["--replay", path, "--print-to", "-"], limit)
        expected = f"kalvix: cannot replay '{path}': there is not enough memory to read it\n"
        if status != 2 or out or err != expected:
            failures.append(f"with {limit >> 20} MB: status {status}, out {out[:80]!r}, "
                            f"err {err[:300]!r}")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
