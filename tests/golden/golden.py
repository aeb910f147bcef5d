#!/usr/bin/env python3
"""The promises a release keeps to those who use its output, held against
the golden files beside this script (README.md says what each holds):

- every share code in share-codes.txt replays, without a terminal, to the
  rows kept for it in share-codes/, and the files that gave two of them
  still give them;
- `--generate 20 --seed 1` writes the same bytes in every format, the
  statistics included, but for the release named in a sheet's `program`;
- `--class tech` makes Techs only and `--class meditech` Medi-Techs only.

  golden.py PROGRAM            check
  golden.py PROGRAM --update   write the batch files and any missing rows
                               anew; only for a change made on purpose
"""

import csv
import io
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE.parent / "support"))
from program_run import report  # noqa: E402

# The batches whose bytes are pinned: file name, arguments after --generate.
BATCHES = [
    ("seed-1.jsonl", ["20", "--seed", "1"]),
    ("seed-1.csv", ["20", "--seed", "1", "--format", "csv"]),
    ("seed-1.txt", ["20", "--seed", "1", "--format", "text"]),
    ("seed-1-stats.txt", ["20", "--seed", "1", "--stats"]),
    ("seed-1-stats.json", ["20", "--seed", "1", "--stats", "--format", "json"]),
    ("class-tech.csv", ["20", "--seed", "1", "--class", "tech", "--format", "csv"]),
    ("class-meditech.csv", ["20", "--seed", "1", "--class", "meditech", "--format", "csv"]),
]
# The one class each filter lets through, as the CSV's first column names it.
CLASS_FILTERS = [("class-tech.csv", "Tech"), ("class-meditech.csv", "Medi-Tech")]
# Codes that files of the source tree give: the code's name, the file.
CODE_SOURCES = [("version-1-sheet", ROOT / "tests/app/data/version-1-three-characters.json")]
# The example that docs/share-code.md shows.
DOCS_EXAMPLE = "docs-example"
# The release in a sheet's `program` member, which alone may differ.
VERSION_MARK = b'"kalvix (version)"'

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, arguments):
    """The program without a terminal: its own session, nothing on stdin."""
    return subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, start_new_session=True)


def release(program):
    return run(program, ["--version"]).stdout.split(b"\n")[0].split(b" ")[1]


def share_codes():
    """(name, code) for each line of share-codes.txt that is not a comment."""
    codes = []
    for line in (HERE / "share-codes.txt").read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            name, code = line.split()
            codes.append((name, code))
    return codes


def first_difference(got, expected):
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
              min(len(got), len(expected)))
    return f"byte {at}: {got[max(0, at - 40):at + 40]!r} against {expected[max(0, at - 40):at + 40]!r}"


def check_codes(program, update):
    codes = dict(share_codes())
    docs = (ROOT / "docs/share-code.md").read_text()
    check(DOCS_EXAMPLE in codes and codes[DOCS_EXAMPLE] in docs,
          "the example of docs/share-code.md is not the pinned one")
    for name, code in codes.items():
        rows_file = HERE / "share-codes" / f"{name}.txt"
        replayed = run(program, ["--replay", code, "--print-to", "-"])
        if replayed.returncode != 0:
            check(False, f"{name}: the code no longer replays (status {replayed.returncode}): "
                         f"{replayed.stderr.decode(errors='replace').strip()}")
            continue
        if update and not rows_file.exists():
            rows_file.write_bytes(replayed.stdout)
        check(rows_file.exists() and replayed.stdout == rows_file.read_bytes(),
              f"{name}: the code replays to other rows than share-codes/{name}.txt")
    for name, source in CODE_SOURCES:
        given = run(program, ["--code", str(source)])
        check(given.stdout.decode().strip() == codes.get(name),
              f"{source.name} gives the code {given.stdout.decode().strip()!r}, "
              f"not {name}'s {codes.get(name)!r}")


def check_batches(program, update):
    version = release(program)
    made_batches = {}
    for name, arguments in BATCHES:
        with tempfile.TemporaryDirectory() as home:
            made = subprocess.run([program, "--generate"] + arguments, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=120,
                                  env=dict(os.environ, HOME=home, XDG_DATA_HOME=home))
        check(made.returncode == 0, f"{name}: status {made.returncode}: {made.stderr!r}")
        got = made.stdout.replace(b'"kalvix ' + version + b'"', VERSION_MARK)
        made_batches[name] = got
        golden = HERE / "batch" / name
        if update:
            golden.write_bytes(got)
        expected = golden.read_bytes()
        check(got == expected, f"batch/{name} differs at {first_difference(got, expected)}")
    # Checked on what the program made, so that no update pins a wrong class.
    for name, only in CLASS_FILTERS:
        rows = list(csv.DictReader(io.StringIO(made_batches[name].decode(), newline="")))
        classes = sorted({row["class"] for row in rows})
        check(len(rows) == 20 and classes == [only],
              f"batch/{name}: {len(rows)} characters of the classes {classes}, not 20 of {only}")


def main():
    program = sys.argv[1]
    update = sys.argv[2:] == ["--update"]
    check_codes(program, update)
    check_batches(program, update)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
