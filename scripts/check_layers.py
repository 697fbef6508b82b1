#!/usr/bin/env python3
"""Fails when an #include in src/ points up the layers or a folder includes itself
round in a cycle. Each folder may include only itself and the folders listed for it
below; README.md ("Layers") says the same in words. Every source and header is read
(.inl and .hpp too), an include is followed where the compiler would find it (so
`..` and angle brackets cannot hide a header), and an include the check cannot
read (`#include MACRO`) is a fault. The compiler holds the engine to its own folder
as well; this check holds the order inside the engine and inside the game."""
import os
import re

import source_check

PLATFORM = "platform/"
# Lowest first. A folder may include the folders named after it, nothing else.
ALLOWED = {
    "platform/core": [],
    "platform/prefs": ["platform/core"],
    "platform/device": ["platform/core"],
    "platform/physics": ["platform/core"],
    "platform/audio": ["platform/core"],
    "platform/render": ["platform/core"],
    "platform/ui": ["platform/core", "platform/render"],
    "platform/input": ["platform/core", "platform/device", "platform/ui"],
    "platform/ads": ["platform/core", "platform/render", "platform/ui"],
    "platform/vehicle": ["platform/core", "platform/physics", "platform/audio", "platform/render"],
    "platform/runtime": ["platform/core", "platform/prefs", "platform/audio", "platform/device",
                         "platform/input", "platform/ads"],
}
ENGINE = [k for k in ALLOWED if k != "platform/runtime"]
ALLOWED["platform/window"] = ENGINE + ["platform/runtime"]
# The browser's side of the window: a second home for the platform's seams.
ALLOWED["platform/web"] = ENGINE + ["platform/runtime", "platform/window"]
# The game: each folder may use the engine layer (not the window) and the game
# folders before it.
GAME = ["art", "state", "vehicle", "front_end", "level", "level_ui", "garage", "content", "replay",
        "scenes", "bot", "editor"]
for i, folder in enumerate(GAME):
    ALLOWED[folder] = ENGINE + GAME[:i]
# The driving bot runs whole frames of the game, and the editor has it prove
# the player's levels.
ALLOWED["bot"].append("platform/runtime")
ALLOWED["editor"].append("platform/runtime")
ALLOWED["app"] = list(ALLOWED)


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "platform":
        return "/".join(parts[:2])
    return parts[0]


def table_faults():
    """The table itself must only point down: every folder named comes earlier."""
    order = list(ALLOWED)
    return [f"layers table: {k} lists {d}, which is not below it"
            for k, deps in ALLOWED.items() for d in deps
            if d != k and (d not in ALLOWED or order.index(d) > order.index(k))]


# Files an include can name: every C and C++ source or header under src/.
SOURCES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc", ".inc", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r"\s*#\s*include\b\s*(.*)")
QUOTED = re.compile(r'"([^"]+)"')
ANGLED = re.compile(r"<([^>]+)>")


def directives(path):
    """The #include lines of a file, continuation lines joined: (number, what follows)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    number = 0
    while number < len(lines):
        start = number
        line = lines[number]
        while line.endswith("\\") and number + 1 < len(lines):
            number += 1
            line = line[:-1] + lines[number]
        number += 1
        m = INCLUDE.match(line)
        if m:
            yield start + 1, m.group(1).split("//", 1)[0].split("/*", 1)[0].strip()


def target_of(src, path, name, quoted):
    """The file under src/ an include reaches as the compiler looks for it (a quoted
    name beside the including file first, then from src/), or None outside src/."""
    tries = [os.path.dirname(path)] if quoted else []
    for base in tries + [src]:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def main(root):
    src = os.path.join(root, "src")
    faults = table_faults()
    for base, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here not in ALLOWED:
                faults.append(f"src/{rel}: folder {here} has no place in the layers")
                continue
            for number, what in directives(path):
                where = f"src/{rel}:{number}"
                quoted, angled = QUOTED.fullmatch(what), ANGLED.fullmatch(what)
                if not quoted and not angled:
                    faults.append(f"{where}: #include {what}: an include this check cannot read "
                                  "(name the header in quotes)")
                    continue
                named = (quoted or angled).group(1)
                target = target_of(src, path, named, bool(quoted))
                if target is None:
                    if quoted and ".." in named.split("/"):
                        faults.append(f"{where}: {named} leaves src/")
                    continue  # a library's header
                if angled:
                    faults.append(f"{where}: <{named}> is the game's own header: include it "
                                  f'as "{target}"')
                elif named != target:
                    faults.append(f'{where}: "{named}" names {target} by another path: write '
                                  f'"{target}"')
                there = folder_of(target)
                if there != here and there not in ALLOWED[here]:
                    faults.append(f"{where}: {here} may not include {target}")
    return source_check.reported(faults, f"check_layers: {len(faults)} include(s) against the layers")


if __name__ == "__main__":
    source_check.run(main)
