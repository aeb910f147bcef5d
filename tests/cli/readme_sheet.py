#!/usr/bin/env python3
"""The sheet the README shows is the program's own: the command written
above it, run without a terminal, prints those very rows.

  readme_sheet.py PROGRAM
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def shown_sheet(text):
    """The command of the README's sheet and the rows of the block after it."""
    match = re.search(r"^    (setsid \S*kalvix --replay (K1\w+) --print-to - </dev/null)\n\n"
                      r"```\n(.*?)```\n", text, re.S | re.M)
    if not match:
        return None, None, None
    return match.group(1), match.group(2), match.group(3)


def main():
    program = sys.argv[1]
    failures = []
    command, code, rows = shown_sheet(README.read_text(encoding="utf-8"))
    if command is None:
        failures.append("the README shows no sheet under a command "
                        "'setsid ./build/kalvix --replay K1... --print-to - </dev/null'")
    else:
        with tempfile.TemporaryDirectory() as home:
            env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
            done = subprocess.run(["setsid", program, "--replay", code, "--print-to", "-"],
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  env=env, timeout=60)
        if done.returncode != 0:
            failures.append(f"{command}: status {done.returncode}: {done.stderr.strip()}")
        elif done.stdout != rows:
            failures.append(f"the README's sheet is not what {command} prints:\n{done.stdout}")
    sys.exit(report(failures))


if __name__ == "__main__":
    main()
