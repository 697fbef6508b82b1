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

import pref_key_names
import source_check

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
    for rel, number, code in source_check.code_lines(root, "src", (".h", ".cpp", ".hpp", ".inl"),
                                                     skip=os.path.join("src", "platform")):
        for key in literal_keys(code, fixed, built):
            faults.append(f'{rel}:{number}: the store is handed "{key}" written out; '
                          "name it in src/state/pref_keys.h")
    return source_check.reported(
        faults, f"check_game_keys: {len(faults)} key(s) written out in the game's code")


if __name__ == "__main__":
    source_check.run(main)
