#!/usr/bin/env python3
"""Keeps docs/components.md true. Its table has a row for every game component
(a class with TS_COMPONENT under src/, outside the engine layer and the
program's helper scenes): the folder and the files that add the component are
generated from the source; what the component's rule is and the statics it
reads or publishes are written by hand and kept.

  components_doc.py           fails, saying what differs, when the table is stale
  components_doc.py --write   writes the table anew, keeping the hand columns"""
import os
import re

import source_check

DOC = os.path.join("docs", "components.md")
COMPONENT = re.compile(r"\bTS_COMPONENT\((\w+)\)")
LEFT_OUT = ("platform", "app")  # the engine layer; the program's helper scenes
HEADER = "| Component | Folder | The rule it owns | Added by | Statics |"
RULE = "|---|---|---|---|---|"
NO_ONE = "no scene adds it"
TO_WRITE = "(to describe)"


def components(root):
    found = {}
    src = os.path.join(root, "src")
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        rel = os.path.relpath(folder, src).split(os.sep)
        if rel[0] in LEFT_OUT:
            continue
        for name in sorted(files):
            if name.endswith(".h"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for component in COMPONENT.findall(f.read()):
                        found[component] = "/".join(rel)
    return found


def adders(root, names):
    """For each component, the game's source files that add it to an object."""
    added = {n: set() for n in names}
    patterns = {n: re.compile(r"AddComponent<\s*(?:\w+::)*" + re.escape(n) + r"\s*>") for n in names}
    src = os.path.join(root, "src")
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        if os.path.relpath(folder, src).split(os.sep)[0] == "platform":
            continue
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            for component, pattern in patterns.items():
                if pattern.search(text):
                    added[component].add(os.path.relpath(os.path.join(folder, name), src))
    return added


def split_row(line):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    return cells if len(cells) == 5 else None


def render(root):
    with open(os.path.join(root, DOC), encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next((i for i, l in enumerate(lines) if l.startswith("| Component |")), None)
    if start is None:
        raise SystemExit(f"{DOC}: no table of components (a line starting '| Component |')")
    end = start + 2
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    hand = {}
    order = []
    for line in lines[start + 2:end]:
        cells = split_row(line)
        if not cells:
            continue
        name = cells[0].strip("`")
        hand[name] = (cells[2], cells[4])
        order.append(name)
    found = components(root)
    added = adders(root, found)
    rows = []
    for name in [n for n in order if n in found] + sorted(n for n in found if n not in hand):
        rule, statics = hand.get(name, (TO_WRITE, TO_WRITE))
        by = ", ".join(f"`{p}`" for p in sorted(added[name])) or NO_ONE
        rows.append(f"| `{name}` | {found[name]} | {rule} | {by} | {statics} |")
    return "\n".join(lines[:start] + [HEADER, RULE] + rows + lines[end:])


def main(root, write):
    path = os.path.join(root, DOC)
    with open(path, encoding="utf-8") as f:
        now = f.read()
    fresh = render(root)
    if write:
        with open(path, "w", encoding="utf-8") as f:
            f.write(fresh)
        return 0
    faults = []
    if fresh != now:
        old = set(now.split("\n"))
        for line in fresh.split("\n"):
            if line not in old:
                faults.append(f"{DOC}: should read: {line}")
        new = set(fresh.split("\n"))
        for line in now.split("\n"):
            if line not in new:
                faults.append(f"{DOC}: stale: {line}")
    for line in fresh.split("\n"):
        if TO_WRITE in line:
            faults.append(f"{DOC}: describe the component: {line.split('|')[1].strip()}")
    return source_check.reported(
        faults, "components_doc: docs/components.md is stale; `python3 scripts/components_doc.py"
        " --write` writes what can be generated, then describe any new component by hand")


if __name__ == "__main__":
    source_check.run_writing(main)
