#!/usr/bin/env python3
"""Fails when the game's code (src/ outside the engine layer) hands the
preference store a key written out as a string literal: every key is a constant
or a key-building function of src/state/pref_keys.h, so each name is written
once. Tests may spell keys; object and label names that happen to equal a key
are not keys and are left alone.

A store call is GetInt, SetInt or HasKey on anything (only the store has them),
and GetFloat or SetFloat on a receiver named after the store (a material has
those too, with its own property names) or with a literal that is one of the
game's keys."""
import os
import re
import sys

import pref_key_names

STORE_ONLY = re.compile(r'\b(?:GetInt|SetInt|HasKey)\s*\(\s*"((?:[^"\\]|\\.)*)"')
FLOATS = re.compile(
    r'(\b\w*(?:\(\))?\s*(?:\.|->)\s*)(?:GetFloat|SetFloat)\s*\(\s*"((?:[^"\\]|\\.)*)"')
STORE_NAMED = re.compile(r"[Pp]ref|[Ss]tore")


def literal_keys(code, fixed, built):
    found = [m.group(1) for m in STORE_ONLY.finditer(code)]
    for m in FLOATS.finditer(code):
        if STORE_NAMED.search(m.group(1)) or m.group(2) in fixed or built.match(m.group(2)):
            found.append(m.group(2))
    return found


def main(root):
    fixed, built = pref_key_names.read(root)
    faults = []
    base = os.path.join(root, "src")
    engine = os.path.join(base, "platform")
    for folder, dirs, files in os.walk(base):
        if os.path.commonpath([folder, engine]) == engine:
            continue
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".hpp", ".inl")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    for key in literal_keys(code, fixed, built):
                        faults.append(f'{rel}:{number}: the store is handed "{key}" written out; '
                                      "name it in src/state/pref_keys.h")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_game_keys: {len(faults)} key(s) written out in the game's code")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
