#!/usr/bin/env python3
"""A thousand generated characters in each tabletop's format, checked
against the formats' schemas and against each other.

Usage: validate_exports.py KALVIX DOCS. Makes a named batch of 1000 as JSON
Lines; exports it as foundry and roll20 and validates every character
against docs/foundry-actor.schema.json and docs/roll20-character.schema.json,
with the rules of the Foundry system's data model that a schema cannot
state; checks that --generate --format F writes what --export F writes of
the same lines for every format; and replays the share code inside every
Foundry actor (--export of the codes) to the same sheet, values and id.
Exits 77 (skipped) when the jsonschema module is missing.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

KALVIX, DOCS = sys.argv[1], pathlib.Path(sys.argv[2])
COUNT = 1000
BATCH = ["--generate", str(COUNT), "--seed", "30", "--names"]
failures = []


def run(*arguments):
    done = subprocess.run([KALVIX, *arguments], capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"FAIL: kalvix {' '.join(arguments[:4])}…: {done.stderr.decode()}")
    return done.stdout


def validator(name):
    schema = json.loads((DOCS / name).read_text())
    jsonschema.validators.validator_for(schema).check_schema(schema)
    return jsonschema.validators.validator_for(schema)(schema)


def check(what, ok):
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}")


def model_rules(actor):
    """What Simple Worldbuilding's sheet takes beyond the schema: a group of
    attributes only under a key that system.groups names, each attribute of
    it naming that group."""
    system = actor["system"]
    for key, value in system["attributes"].items():
        if "dtype" in value:
            continue
        if key not in system["groups"]:
            return f"the attributes' group {key} is not in system.groups"
        for attribute in value.values():
            if attribute.get("group", key) != key:
                return f"an attribute of {key} names group {attribute['group']}"
    return None


with tempfile.TemporaryDirectory() as folder:
    lines = pathlib.Path(folder) / "batch.jsonl"
    run(*BATCH, "--output", str(lines))
    sheets = [json.loads(line) for line in lines.read_text().splitlines()]
    check("the batch holds 1000 named sheets",
          len(sheets) == COUNT and all(sheet.get("name") for sheet in sheets))

    exported = {}
    for fmt in ("foundry", "roll20", "statblock", "csv"):
        exported[fmt] = run("--export", fmt, str(lines))
        check(f"--generate --format {fmt} is --export {fmt} of its lines",
              run(*BATCH, "--format", fmt) == exported[fmt])

    for fmt, schema in (("foundry", "foundry-actor.schema.json"),
                        ("roll20", "roll20-character.schema.json")):
        checker = validator(schema)
        characters = json.loads(exported[fmt])
        check(f"{fmt}: one document for each character", len(characters) == COUNT)
        bad = [error for error in checker.iter_errors(characters)]
        for error in bad[:5]:
            print(f"  {fmt}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        check(f"{fmt}: every character validates against {schema}", not bad)
        for character in characters[:3]:
            check(f"{fmt}: a single character validates",
                  not list(checker.iter_errors(character)))

    actors = json.loads(exported["foundry"])
    broken = [rule for rule in map(model_rules, actors) if rule]
    check(f"foundry: the system's data model holds ({broken[:1]})", not broken)
    ids = [actor["_id"] for actor in actors]
    check("foundry: every id is the character's own", len(set(ids)) == COUNT)
    check("foundry: names are the sheets'",
          [actor["name"] for actor in actors] == [sheet["name"] for sheet in sheets])

    # The codes inside replay to the same characters: their rows (the
    # biography's <pre>), every value and the id, the name aside (a code
    # carries none).
    codes = [actor["flags"]["kalvix"]["code"] for actor in actors]
    replayed = json.loads(run("--export", "foundry", *codes))
    pre = re.compile(r"<pre>(.*)</pre>", re.S)
    check("the codes replay to the same rows",
          [pre.search(a["system"]["biography"]).group(1) for a in replayed]
          == [pre.search(a["system"]["biography"]).group(1) for a in actors])
    check("the codes replay to the same values",
          [a["system"]["attributes"] for a in replayed] == [a["system"]["attributes"] for a in actors])
    check("the codes replay to the same ids", [a["_id"] for a in replayed] == ids)

print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failures")
sys.exit(1 if failures else 0)
