#!/usr/bin/env python3
"""The sheet schema is open where the format may grow and strict elsewhere.

Usage: schema_cases.py SCHEMA FOLDER. Takes a JSON sheet the unit tests made
(FOLDER), the one of the longest record, and checks changed copies of it against the schema: an added
member anywhere must pass, a wrong type, range, order or count must fail.
Exits 77 (skipped) when the jsonschema module is missing.
"""
import copy
import json
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)


def added(path, name="addedLater"):
    def change(sheet):
        target = sheet
        for step in path:
            target = target[step]
        target[name] = "a member of a later release"
    return change


def setting(path, value):
    def change(sheet):
        target = sheet
        for step in path[:-1]:
            target = target[step]
        target[path[-1]] = value
    return change


def swapped_names(sheet):
    first, second = sheet["characteristics"][0:2]
    first["name"], second["name"] = second["name"], first["name"]


def dropped_characteristic(sheet):
    sheet["characteristics"].pop()


def missing(path, name):
    def change(sheet):
        target = sheet
        for step in path:
            target = target[step]
        del target[name]
    return change


CASES = [
    # (what, change, valid)
    ("the sheet as made", lambda sheet: None, True),
    ("a member added at the top", added([]), True),
    ("a member added to a characteristic", added(["characteristics", 3]), True),
    ("a member added to birthPlanet", added(["birthPlanet"]), True),
    ("a member added to body", added(["body"]), True),
    ("a member added to factors", added(["factors"]), True),
    ("a member added to skillPoints", added(["skillPoints"]), True),
    ("a member added to record", added(["record"]), True),
    ("a whole number as text", setting(["factors", "DF"], "44"), False),
    ("a number as text", setting(["body", "massKg"], "95.3"), False),
    ("a fraction for a whole number", setting(["skillPoints", "career"], 42.5), False),
    ("a score above 19", setting(["characteristics", 0, "score"], 20), False),
    ("a roll of 0", setting(["characteristics", 5, "roll"], 0), False),
    ("a text for the record", setting(["record"], "keys"), False),
    ("an unknown class", setting(["class"], "Pirate"), False),
    ("two names swapped", swapped_names, False),
    ("thirteen characteristics", dropped_characteristic, False),
    ("a characteristic without its score", missing(["characteristics", 2], "score"), False),
    ("no factors", missing([], "factors"), False),
    ("a key that is no key", setting(["record", "keys", 0], "Hyper"), False),
    ("a name", setting(["name"], "Ilsa Varn <b>\"&'"), True),
    ("a name of 64 characters", setting(["name"], "\u00e9" * 64), True),
    ("a name of 65 characters", setting(["name"], "a" * 65), False),
    ("an empty name", setting(["name"], ""), False),
    ("a name of two lines", setting(["name"], "Ilsa\nVarn"), False),
    ("a name with an escape", setting(["name"], "Ilsa\u001b[2J"), False),
    ("a name with a C1 control", setting(["name"], "Ilsa\u009b"), False),
    ("a name turned around", setting(["name"], "Ilsa\u202eVarn"), False),
    ("a name that is a number", setting(["name"], 7), False),
]

schema = json.loads(pathlib.Path(sys.argv[1]).read_text())
validator_class = jsonschema.validators.validator_for(schema)
validator_class.check_schema(schema)
validator = validator_class(schema)

samples = sorted(pathlib.Path(sys.argv[2]).glob("*.json"))
if not samples:
    print(f"no sheet in {sys.argv[2]}")
    sys.exit(1)
# The sheet of the longest record: a whole game, not one made up for a unit test.
sheet = max((json.loads(path.read_text()) for path in samples),
            key=lambda sheet: len(sheet.get("record", {}).get("keys", [])))

failures = 0
for what, change, valid in CASES:
    changed = copy.deepcopy(sheet)
    change(changed)
    errors = list(validator.iter_errors(changed))
    if bool(errors) == valid:
        failures += 1
        found = "; ".join(error.message for error in errors[:2]) or "no error"
        print(f"FAIL: {what}: expected {'valid' if valid else 'invalid'}, got {found}")
print(f"{len(CASES) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
