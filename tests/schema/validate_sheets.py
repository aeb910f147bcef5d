#!/usr/bin/env python3
"""Validates every JSON sheet in a folder against the sheet schema.

Usage: validate_sheets.py SCHEMA FOLDER. Exits 77 (skipped) when the
jsonschema module is missing, 1 when a sheet does not validate or the folder
holds none.
"""
import json
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

schema = json.loads(pathlib.Path(sys.argv[1]).read_text())
validator_class = jsonschema.validators.validator_for(schema)
validator_class.check_schema(schema)
validator = validator_class(schema)

sheets = sorted(pathlib.Path(sys.argv[2]).glob("*.json"))
failures = 0
for path in sheets:
    errors = sorted(validator.iter_errors(json.loads(path.read_text())), key=str)
    for error in errors:
        print(f"{path.name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    failures += bool(errors)
print(f"{len(sheets) - failures} passed, {failures} failed")
sys.exit(1 if failures or not sheets else 0)
