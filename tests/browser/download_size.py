#!/usr/bin/env python3
"""The README's download size of the web page is what the build makes.

Usage: download_size.py README SITE. Reads the README's "A player downloads
N kB (M kB gzip-compressed)" and compares it, to the kilobyte, with the
WebAssembly and JavaScript in SITE (build-web/), each compressed with gzip at
level 9 as a compressing server sends it. Exits 77 (skipped) when the page is
not built, failing instead when CI is set.
"""
import gzip
import os
import pathlib
import re
import sys

readme, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
files = [site / "kalvix.wasm", site / "kalvix.js"]
if not all(path.exists() for path in files):
    print(f"cannot check: the web page is not built in {site} (emscripten missing?)")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

said = re.search(r"A player\s+downloads\s+(\d+)\s+kB\s+\((\d+)\s+kB\s+gzip-compressed\)",
                 readme.read_text())
if not said:
    print(f"FAIL: {readme} does not say \"A player downloads N kB (M kB gzip-compressed)\"")
    sys.exit(1)

data = [path.read_bytes() for path in files]
raw = sum(len(d) for d in data)
packed = sum(len(gzip.compress(d, compresslevel=9, mtime=0)) for d in data)
built = (round(raw / 1000), round(packed / 1000))
stated = (int(said.group(1)), int(said.group(2)))
print(f"built: {raw} bytes, {packed} gzip; the README says {stated[0]} kB, {stated[1]} kB gzip")
if built != stated:
    print(f"FAIL: the README should say \"A player downloads {built[0]} kB ({built[1]} kB "
          f"gzip-compressed)\"")
    sys.exit(1)
print("1 passed, 0 failed")
