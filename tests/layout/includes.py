#!/usr/bin/env python3
"""Every include of src/ runs down the floors of the house, or stays on its floor.

Usage: includes.py SRC. Reads each file's #include "..." lines and fails on
an include that runs up a floor, or sideways into another folder of the same
floor, besides those between driver/ and the stages, which the design has
both ways: the driver runs the stages, and the stages take the sheet and
their contract from it (docs/ARCHITECTURE.md draws the floors).
"""
import pathlib
import re
import sys

# From the ground up; "." is main.cpp.
FLOORS = [
    ["keys", "dice", "rules", "text"],
    ["console"],
    ["console/picture"],
    ["json"],
    ["driver", "characteristics", "birthplanet", "race", "sheet"],
    ["record", "files"],
    ["sheetfile"],
    ["keep", "export"],
    ["generator", "roster"],
    ["app"],
    ["terminal", "web"],
    ["."],
]
STAGES = {"characteristics", "birthplanet", "race", "sheet"}

floor_of = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}


def allowed(source, target):
    if source == target or floor_of[target] < floor_of[source]:
        return True
    return {source, target} <= STAGES | {"driver"} and "driver" in (source, target)


src = pathlib.Path(sys.argv[1])
failures = 0
checked = 0
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    source = str(path.parent.relative_to(src))
    if source not in floor_of:
        print(f"FAIL: {path}: the folder {source}/ stands on no floor (add it to FLOORS)")
        failures += 1
        continue
    for number, line in enumerate(path.read_text().splitlines(), 1):
        included = re.match(r'#include "([^"]+)"', line)
        if not included:
            continue
        checked += 1
        target = str(pathlib.Path(included.group(1)).parent)
        if target not in floor_of:
            print(f"FAIL: {path}:{number}: {included.group(1)} is in no folder of the floors")
            failures += 1
        elif not allowed(source, target):
            way = "up a floor" if floor_of[target] > floor_of[source] else "sideways on its floor"
            print(f"FAIL: {path}:{number}: {source}/ includes {included.group(1)}, {way}")
            failures += 1
print(f"{checked - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
