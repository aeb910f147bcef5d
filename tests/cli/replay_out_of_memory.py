#!/usr/bin/env python3
"""A replay file that the program has not the memory to read is refused like
any unusable file: one line on standard error and status 2, never an abort;
and a long record takes at most four times the size of its file.

The program runs with its address space limited (RLIMIT_AS) to about what it
needs to start and a little more, and reads a sheet of two million keys
(8 MB, just under the limit of a sheet file): with four times the file's
size more it replays the sheet, with less than the file's size it refuses.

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
        # The least address space in which the program starts, to a MB,
        # found by doubling from 16 MB and then by steps back down.
        limit = 16 << 20
        while run_limited(program, ["--version"], limit)[0] != 0:
            limit *= 2
            if limit > (1 << 30):
                # A sanitizer's shadow memory needs far more address space.
                print("the program does not start with a limited address space: skipped")
                return SKIPPED
        while limit > (1 << 20) and run_limited(program, ["--version"], limit - (1 << 20))[0] == 0:
            limit -= 1 << 20
        size = os.path.getsize(path)
        replay = ["--replay", path, "--print-to", "-"]
        status, out, err = run_limited(program, replay, limit + 4 * size)
        if status != 0 or out.count("\n") != 24 or err:
            failures.append(f"with four times the file ({(limit + 4 * size) >> 20} MB): status "
                            f"{status}, err {err[:300]!r}")
        status, out, err = run_limited(program, replay, limit + size // 2)
        expected = f"kalvix: cannot replay '{path}': there is not enough memory to read it\n"
        if status != 2 or out or err != expected:
            failures.append(f"with half the file ({(limit + size // 2) >> 20} MB): status "
                            f"{status}, out {out[:80]!r}, err {err[:300]!r}")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
