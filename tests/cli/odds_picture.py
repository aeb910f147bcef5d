#!/usr/bin/env python3
"""The odds as a picture: --stats --format svg is well-formed XML, holds no
script and refers to nothing outside itself, and every count it writes is
the count --stats --format json gives for the same batch, chart by chart
and bar by bar, in the same order.

  odds_picture.py PROGRAM
"""

import json
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from program_run import report  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, arguments):
    done = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120)
    check(done.returncode == 0, f"{arguments}: status {done.returncode}: {done.stderr!r}")
    return done.stdout


def expected_charts(stats):
    """chart id -> its counts in order, as the JSON gives them."""
    charts = {f"characteristic-{i}": c["scores"]
              for i, c in enumerate(stats["characteristics"], 1)}
    charts["races-chosen"] = [race["chosen"] for race in stats["races"]]
    charts["races-fitted"] = [race["fitted"] for race in stats["races"]] + [stats["noRaceFits"]]
    for key in ("classes", "genders", "gravity", "atmosphere", "climate"):
        charts[key] = [entry["count"] for entry in stats[key]]
    return charts


def drawn_charts(root):
    charts = {}
    for group in root.iter(SVG + "g"):
        if "chart" in group.get("class", "").split():
            charts[group.get("id")] = [int(text.text) for text in group.iter(SVG + "text")
                                       if text.get("class") == "count"]
    return charts


def main():
    program = sys.argv[1]
    for batch in (["--generate", "300", "--seed", "11", "--jobs", "3"],
                  ["--generate", "40", "--race", "avian", "--class", "tech", "--seed", "5"]):
        stats = json.loads(run(program, batch + ["--stats", "--format", "json"]))
        picture = run(program, batch + ["--stats", "--format", "svg"])
        try:
            root = ElementTree.fromstring(picture)
        except ElementTree.ParseError as error:
            failures.append(f"{batch}: the SVG is not well-formed XML: {error}")
            continue
        check(root.tag == SVG + "svg", f"{batch}: the root is {root.tag}")
        check(b"<script" not in picture and b"href" not in picture,
              f"{batch}: the SVG has a script or refers to something outside it")
        drawn = drawn_charts(root)
        for chart, counts in expected_charts(stats).items():
            check(drawn.get(chart) == counts,
                  f"{batch}: chart {chart} draws {drawn.get(chart)}, the JSON has {counts}")
        check(len(drawn) == len(expected_charts(stats)),
              f"{batch}: charts drawn {sorted(drawn)}")
        # Every bar says what it is for those who cannot see it.
        for bar in root.iter(SVG + "g"):
            if bar.get("class") == "bar":
                check(bar.find(SVG + "title") is not None, f"{batch}: a bar without its title")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
