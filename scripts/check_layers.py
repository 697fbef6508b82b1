#!/usr/bin/env python3
"""Fails when an #include in src/ points up the layers or a folder includes itself
round in a cycle. Each folder may include only itself and the folders listed for it
below; README.md ("Layers") says the same in words."""
import os
import re
import sys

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
GAME = ["art", "state", "vehicle", "front_end", "level", "level_ui", "garage", "content", "scenes", "bot"]
for i, folder in enumerate(GAME):
    ALLOWED[folder] = ENGINE + GAME[:i]
# The driving bot runs whole frames of the game.
ALLOWED["bot"].append("platform/runtime")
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


def main(root):
    src = os.path.join(root, "src")
    faults = table_faults()
    for base, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, src)
            here = folder_of(rel)
            if here not in ALLOWED:
                faults.append(f"src/{rel}: folder {here} has no place in the layers")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not m:
                        continue
                    there = folder_of(m.group(1))
                    if there != here and there not in ALLOWED[here]:
                        faults.append(f"src/{rel}:{number}: {here} may not include {m.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
