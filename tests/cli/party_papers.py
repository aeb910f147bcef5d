#!/usr/bin/env python3
"""The party on paper and side by side, as a game master runs them:

- --roster writes one PDF in each layout on A4 and on Letter that poppler
  opens: pdfinfo gives the page count and size, pdftotext every character's
  rows (sheets), figures (cards, table) and share code, and the name full of
  PDF and HTML specials as it was written (what Courier cannot show as "?");
- the table takes as many pages as it needs, its column heads on each;
- a SOURCE that cannot be used refuses the lot, and leaves no file;
- without a usable PDF library (none that loads, or one lacking the
  functions) --roster refuses in one line naming the package, leaves no
  file, and the rest of the program works;
- --compare marks what differs: plain text into a pipe, colour on a
  terminal, none with NO_COLOR.

  party_papers.py PROGRAM
"""

import json
import os
import pathlib
import re
import select
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import open_pty, report, spawn  # noqa: E402

# Every special of a PDF string and of HTML, and letters beyond ASCII: the
# first two Courier has, the snowman it has not.
NAME = 'Brakka <b>&amp;</b> "(Jo)" \\ ) % é€ ☃'
SHOWN_NAME = NAME.replace("☃", "?")
PAGE_SIZES = {"a4": "595.276 x 841.89 pts (A4)", "letter": "612 x 792 pts (letter)"}
LANDSCAPE = {"a4": "841.89 x 595.276 pts (A4)", "letter": "792 x 612 pts (letter)"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, arguments, **options):
    return subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, **options)


def pdf_info(path):
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    size = re.search(r"^Page size:\s+(.*)$", info, re.M)
    return (int(pages.group(1)) if pages else None), (size.group(1).strip() if size else None)


def pdf_pages(path):
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True,
                          text=True).stdout
    return text.split("\f")[:-1]


def squeezed(text):
    return re.sub(r"\s+", " ", text).strip()


def party(program, folder):
    """Three characters in two files (a sheet with a name, and JSON Lines)."""
    lines = run(program, ["--generate", "3", "--seed", "77"]).stdout.decode().splitlines()
    named = json.loads(lines[0])
    named["name"] = NAME
    (folder / "named.json").write_text(json.dumps(named, ensure_ascii=False))
    (folder / "two.jsonl").write_text("\n".join(lines[1:]) + "\n")
    characters = [json.loads(line) for line in lines]
    codes = [run(program, ["--code", str(folder / "two.jsonl"), "--line", str(n)]).stdout
             .decode().strip() for n in (1, 2)]
    codes.insert(0, run(program, ["--code", str(folder / "named.json")]).stdout.decode().strip())
    return [str(folder / "named.json"), str(folder / "two.jsonl")], characters, codes


def scores(character):
    return [str(c["score"]) for c in character["characteristics"]]


def layouts(program, folder):
    sources, characters, codes = party(program, folder)
    check(all(codes), f"the codes of the party: {codes}")
    for paper, size in PAGE_SIZES.items():
        for layout, expected_pages in (("sheets", 3), ("cards", 1), ("table", 1)):
            what = f"{layout} on {paper}"
            target = folder / f"{layout}-{paper}.pdf"
            done = run(program, ["--roster", *sources, "--output", str(target), "--paper", paper,
                                 "--layout", layout])
            check(done.returncode == 0 and done.stdout == b"" and done.stderr == b"",
                  f"{what}: status {done.returncode}, {done.stderr!r}")
            pages, page_size = pdf_info(target)
            check(pages == expected_pages, f"{what}: {pages} pages")
            # The table lies on its side.
            check(page_size == (LANDSCAPE[paper] if layout == "table" else size),
                  f"{what}: page size {page_size}")
            text = pdf_pages(target)
            whole = "\n".join(text)
            check(SHOWN_NAME in whole, f"{what}: the name is not there as written: {whole[:300]!r}")
            for n, character in enumerate(characters):
                check(codes[n] in whole, f"{what}: character {n + 1}'s code is missing")
                if layout == "sheets":
                    # A page a character, its 24 rows as the screen has them.
                    page = text[n] if n < len(text) else ""
                    for row in character["screen"]:
                        check(squeezed(row) in squeezed(page),
                              f"{what}: page {n + 1} lacks the row {row!r}")
                    check(codes[n] in page, f"{what}: page {n + 1} lacks its own code")
                    for room in ("Name:", "Player:", "Equipment", "Notes"):
                        check(room in page, f"{what}: page {n + 1} has no {room}")
                elif layout == "cards":
                    for figure in (character["class"], character["race"],
                                   f"career {character['skillPoints']['career']}",
                                   f"WF {character['factors']['WF']}"):
                        check(str(figure) in whole, f"{what}: character {n + 1}'s {figure!r}")
                else:
                    row = [line for line in whole.splitlines() if codes[n] in line]
                    check(len(row) == 1 and " ".join(scores(character)) in squeezed(row[0]),
                          f"{what}: character {n + 1}'s line {row}")


def long_table(program, folder):
    batch = folder / "many.jsonl"
    batch.write_bytes(run(program, ["--generate", "130", "--seed", "4"]).stdout)
    target = folder / "many.pdf"
    done = run(program, ["--roster", str(batch), "--layout", "table", "--output", str(target)])
    check(done.returncode == 0, f"a table of 130: {done.stderr!r}")
    pages, _ = pdf_info(target)
    text = pdf_pages(target)
    check(pages is not None and pages >= 2 and len(text) == pages, f"a table of 130: {pages} pages")
    lines = 0
    for number, page in enumerate(text, 1):
        check(re.search(r"Name\s+Class\s+Race\s+Gender\s+Phy", page) is not None,
              f"a table of 130: page {number} has no column heads")
        lines += len(re.findall(r"K1\w{20,}", page))
    check(lines == 130, f"a table of 130 holds {lines} lines")


def refusals(program, folder):
    sources, _, _ = party(program, folder)
    bad = folder / "bad.json"
    bad.write_text("{}")
    target = folder / "refused.pdf"
    for arguments, status, message in (
        ([*sources, str(bad)], 2, "cannot put on the roster"),
        ([*sources, str(folder / "missing.json")], 2, "missing.json"),
    ):
        done = run(program, ["--roster", *arguments, "--output", str(target)])
        check(done.returncode == status and message in done.stderr.decode(),
              f"{arguments}: status {done.returncode}, {done.stderr!r}")
    check(not target.exists(), "a refused roster left a file")
    done = run(program, ["--roster", *sources])
    check(done.returncode == 2 and b"--output FILE" in done.stderr, f"no --output: {done.stderr!r}")


def some_other_library():
    """A real shared library that is not the PDF library: zlib's, from the cache."""
    listed = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True).stdout
    found = re.search(r"libz\.so\.1 \(libc6,x86-64\) => (\S+)", listed)
    return pathlib.Path(found.group(1)) if found else None


def without_library(program, folder):
    folder.mkdir()
    sources, _, _ = party(program, folder)
    target = folder / "unloaded.pdf"
    other = some_other_library()
    for case, library in (("unloadable", b""), ("lacking", other.read_bytes() if other else None)):
        if library is None:
            continue
        stand_in = folder / case
        stand_in.mkdir()
        (stand_in / "libhpdf-2.3.0.so").write_bytes(library)
        environment = dict(os.environ, LD_LIBRARY_PATH=str(stand_in))
        done = run(program, ["--roster", *sources, "--output", str(target)], env=environment)
        lines = done.stderr.decode().splitlines()
        check(done.returncode == 1 and len(lines) == 1 and "libhpdf-2.3.0" in lines[0]
              and "install" in lines[0], f"{case} PDF library: {done.returncode}, {done.stderr!r}")
        check(not target.exists(), f"{case} PDF library: the roster left a file")
        done = run(program, ["--code", sources[0]], env=environment)
        check(done.returncode == 0 and done.stdout.strip(),
              f"{case} PDF library: --code failed: {done.returncode}, {done.stderr!r}")


def on_terminal(program, arguments, unset=()):
    master, slave = open_pty()
    pid = spawn(program, slave, arguments, unset=unset)
    os.close(slave)
    out = b""
    while True:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), out


def compare(program, folder):
    sources, characters, _ = party(program, folder)
    plain = run(program, ["--compare", *sources])
    text = plain.stdout.decode()
    check(plain.returncode == 0 and "\x1b" not in text, f"compare into a pipe: {plain.stderr!r}")
    check(NAME in text.splitlines()[1], f"compare: the name row {text.splitlines()[1:2]}")
    strengths = [c["characteristics"][1]["score"] for c in characters]
    row = next(line for line in text.splitlines() if line[2:].startswith("Strength"))
    marked = re.findall(r"\[(\d+)\]", row)
    if len(set(strengths)) > 1:
        check(row.startswith("* ") and marked and all(int(m) == max(strengths) for m in marked),
              f"compare: the Strength row {row!r} for {strengths}")
    status, shown = on_terminal(program, ["--compare", *sources])
    check(status == 0 and b"\x1b[1;32m[" in shown, f"compare on a terminal: {shown[:200]!r}")
    os.environ["NO_COLOR"] = "1"
    try:
        status, shown = on_terminal(program, ["--compare", *sources])
    finally:
        del os.environ["NO_COLOR"]
    check(status == 0 and b"\x1b" not in shown, f"compare with NO_COLOR: {shown[:200]!r}")
    one = run(program, ["--compare", sources[0]])
    check(one.returncode == 2, f"compare of one SOURCE: {one.returncode}")


def main():
    program = sys.argv[1]
    if not shutil.which("pdftotext") or not shutil.which("pdfinfo"):
        print("cannot check the PDF: poppler-utils is not installed")
        return 77
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        layouts(program, folder)
        long_table(program, folder)
        refusals(program, folder)
        without_library(program, folder / "without")
        compare(program, folder)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
