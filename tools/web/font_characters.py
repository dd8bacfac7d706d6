#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII (numbers, names typed at run time) and
every other character in the game's sources and assets. Used to subset the web build's fonts."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder, patterns in (("src", ("*.cpp", "*.h")), ("assets", ("*.json",))):
    for pattern in patterns:
        for path in (root / folder).rglob(pattern):
            chars.update(c for c in path.read_text(encoding="utf-8") if c.isprintable())
sys.stdout.write("".join(sorted(chars)))
