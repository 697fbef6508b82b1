#!/usr/bin/env python3
"""Fails when the engine layer (src/platform) names a preference key of the game:
a text passed straight to the store, or a literal that is one of the game's keys.
The game's key names are read from src/state/pref_keys.h; platform components
get values through fields that the scene builders fill."""
import os
import re
import sys

import pref_key_names

# Straight to the store: Prefs().GetInt("Cash"), prefs.SetFloat("x", ...).
STORE_CALL = re.compile(
    r'\b\w*(?:[Pp]ref|[Ss]tore)\w*\s*(?:\(\))?\s*(?:\.|->)\s*(?:GetInt|GetFloat|SetInt|SetFloat|HasKey)\s*\(\s*"')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def main(root):
    fixed, built = pref_key_names.read(root)
    faults = []
    base = os.path.join(root, "src", "platform")
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    if code.lstrip().startswith("#include"):
                        continue
                    if STORE_CALL.search(code):
                        faults.append(f"{rel}:{number}: a preference key written out in the engine layer")
                        continue
                    for text in LITERAL.findall(code):
                        if text in fixed or built.match(text):
                            faults.append(f'{rel}:{number}: "{text}" is a preference key of the game')
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_platform_keys: {len(faults)} preference key(s) in src/platform")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
