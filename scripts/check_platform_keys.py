#!/usr/bin/env python3
"""Fails when the engine layer (src/platform) names a preference key of the game:
a text passed straight to the store, or a literal that is one of the game's keys.
The game's key names are read from src/state/pref_keys.h; platform components
get values through fields that the scene builders fill."""
import re

import pref_key_names
import source_check

# Straight to the store: Prefs().GetInt("Cash"), prefs.SetFloat("x", ...).
STORE_CALL = re.compile(
    r'\b\w*(?:[Pp]ref|[Ss]tore)\w*\s*(?:\(\))?\s*(?:\.|->)\s*(?:GetInt|GetFloat|SetInt|SetFloat|HasKey)\s*\(\s*"')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def main(root):
    fixed, built = pref_key_names.read(root)
    faults = []
    for rel, number, code in source_check.code_lines(root, "src/platform", (".h", ".cpp")):
        if code.lstrip().startswith("#include"):
            continue
        if STORE_CALL.search(code):
            faults.append(f"{rel}:{number}: a preference key written out in the engine layer")
            continue
        for text in LITERAL.findall(code):
            if text in fixed or built.match(text):
                faults.append(f'{rel}:{number}: "{text}" is a preference key of the game')
    return source_check.reported(
        faults, f"check_platform_keys: {len(faults)} preference key(s) in src/platform")


if __name__ == "__main__":
    source_check.run(main)
