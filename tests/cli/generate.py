#!/usr/bin/env python3
"""A batch from the command line, as a game master's tools see it:

- the CSV table read by Python's csv module holds the very values of the
  JSON lines of the same batch;
- lines of a batch saved as files, or named with --line, replay headless to
  their own rows;
- the same seed gives the same bytes on one job and on eight;
- a closed pipe ends the batch quietly by SIGPIPE, as a filter ends (with
  SIGPIPE ignored: one line and status 1);
- SIGTERM and SIGINT end a long batch by the signal, every line written whole;
- a write that fails leaves no file at --output, one line, status 1.

  generate.py PROGRAM
"""

import csv
import io
import json
import os
import pathlib
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402

CHARACTERISTICS = ["Physique", "Strength", "Constitution", "Agility", "Dexterity", "Empathy",
                   "Intelligence", "Psionics", "Intuition", "Bravery", "Leadership", "GTA",
                   "MechA", "ElecA"]
FIGURES = [("height cm", "body", "heightCm"), ("mass kg", "body", "massKg"),
           ("CC", "factors", "CC"), ("LC", "factors", "LC"), ("DF", "factors", "DF"),
           ("SR", "factors", "SR"), ("SF", "factors", "SF"), ("WF", "factors", "WF"),
           ("career SP", "skillPoints", "career"), ("other SP", "skillPoints", "other")]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, arguments, **options):
    return subprocess.run([program] + arguments, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120, **options)


def number(text):
    return float(text) if "." in text else int(text)


def csv_against_json(program):
    batch = ["--generate", "60", "--seed", "20", "--jobs", "3"]
    lines = run(program, batch).stdout.decode().splitlines()
    table = run(program, batch + ["--format", "csv"]).stdout
    check(table.endswith(b"\r\n"), "the CSV does not end its rows in CR LF")
    rows = list(csv.DictReader(io.StringIO(table.decode(), newline="")))
    check(len(rows) == len(lines) == 60, f"{len(rows)} rows and {len(lines)} lines")
    for row, line in zip(rows, lines):
        sheet = json.loads(line)
        expected = {"class": sheet["class"], "race": sheet["race"], "gender": sheet["gender"],
                    "gravity": sheet["birthPlanet"]["gravity"],
                    "atmosphere": sheet["birthPlanet"]["atmosphere"],
                    "climate": sheet["birthPlanet"]["climate"]}
        for c in sheet["characteristics"]:
            expected[c["name"]] = c["score"]
            expected[c["name"] + " roll"] = c["roll"]
            expected[c["name"] + " bonus"] = c["bonus"]
        for heading, group, member in FIGURES:
            expected[heading] = sheet[group][member]
        got = {key: (value if key in ("class", "race", "gender", "gravity", "atmosphere",
                                      "climate") else number(value))
               for key, value in row.items()}
        check(got == expected, f"a row differs from its line: {got} against {expected}")
        check(list(row.keys())[3:17] == CHARACTERISTICS, "the scores' columns")


def replays(program, folder):
    batch = run(program, ["--generate", "12", "--seed", "3"]).stdout.decode().splitlines()
    path = os.path.join(folder, "batch.jsonl")
    with open(path, "w") as out:
        out.write("\n".join(batch) + "\n")
    for number_, line in enumerate(batch[:4], start=1):
        sheet = os.path.join(folder, f"sheet{number_}.json")
        with open(sheet, "w") as out:
            out.write(line)
        rows = "\n".join(json.loads(line)["screen"]) + "\n"
        for arguments in (["--replay", sheet], ["--replay", path, "--line", str(number_)]):
            done = run(program, arguments + ["--print-to", "-"], start_new_session=True)
            check(done.returncode == 0 and done.stdout.decode() == rows,
                  f"{arguments}: status {done.returncode}, {done.stderr!r}")


def reproducible(program):
    one = run(program, ["--generate", "300", "--seed", "77", "--jobs", "1"]).stdout
    eight = run(program, ["--generate", "300", "--seed", "77", "--jobs", "8"]).stdout
    again = run(program, ["--generate", "300", "--seed", "77"]).stdout
    check(one == eight == again and len(one) > 0, "the same seed gave other bytes")


def closed_pipe(program):
    for ignore in (False, True):
        read_end, write_end = os.pipe()
        os.close(read_end)

        def before_exec():
            signal.signal(signal.SIGPIPE, signal.SIG_IGN if ignore else signal.SIG_DFL)

        done = subprocess.run([program, "--generate", "1000"], stdin=subprocess.DEVNULL,
                              stdout=write_end, stderr=subprocess.PIPE,
                              preexec_fn=before_exec, timeout=120)
        os.close(write_end)
        if ignore:
            check(done.returncode == 1 and done.stderr == b"kalvix: cannot write to standard "
                  b"output\n", f"closed pipe, SIGPIPE ignored: {done.returncode} {done.stderr!r}")
        else:
            check(done.returncode == -signal.SIGPIPE and done.stderr == b"",
                  f"closed pipe: {done.returncode} {done.stderr!r}")
    # As `| head -3` does: three lines read, then the pipe closed.
    process = subprocess.Popen([program, "--generate", "100000", "--format", "csv"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_DFL))
    for _ in range(3):
        process.stdout.readline()
    process.stdout.close()
    err = process.stderr.read()
    status = process.wait(timeout=120)
    check(status == -signal.SIGPIPE and err == b"", f"| head -3: {status} {err!r}")


def stopped_by_signal(program):
    for signum in (signal.SIGTERM, signal.SIGINT):
        process = subprocess.Popen([program, "--generate", "100000000", "--jobs", "2"],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE,
                                   preexec_fn=lambda: [signal.signal(s, signal.SIG_DFL)
                                                       for s in (signal.SIGINT, signal.SIGTERM)])
        received = process.stdout.read(200000)
        process.send_signal(signum)
        received += process.stdout.read()
        status = process.wait(timeout=120)
        err = process.stderr.read()
        check(status == -signum and err == b"",
              f"{signal.Signals(signum).name}: status {status}, {err!r}")
        check(received.endswith(b"\n"), f"{signal.Signals(signum).name}: a half line at the end")
        for line in received.decode().splitlines():
            try:
                json.loads(line)
            except ValueError:
                check(False, f"{signal.Signals(signum).name}: a line that is not whole JSON")
                break


def failed_write(program, folder):
    target = os.path.join(folder, "npcs.csv")

    def small_limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (20000, 20000))

    done = subprocess.run([program, "--generate", "200", "--format", "csv", "--output", target],
                          stdin=subprocess.DEVNULL, capture_output=True, preexec_fn=small_limit,
                          timeout=120)
    err = done.stderr.decode()
    check(done.returncode == 1 and err.count("\n") == 1 and "File too large" in err,
          f"past the size limit: status {done.returncode}, {err!r}")
    check(os.listdir(folder) == [], f"left behind: {os.listdir(folder)}")


def main():
    program = os.path.realpath(sys.argv[1])
    csv_against_json(program)
    with tempfile.TemporaryDirectory() as folder:
        replays(program, folder)
    reproducible(program)
    closed_pipe(program)
    stopped_by_signal(program)
    with tempfile.TemporaryDirectory() as folder:
        failed_write(program, folder)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
