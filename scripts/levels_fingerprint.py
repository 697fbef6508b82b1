#!/usr/bin/env python3
"""The table of levels (docs/levels.md) and the level maps (docs/levels/) are made
by driving the game's levels, which takes minutes; this says when they are stale
without driving anything. Each carries a fingerprint of the content it was made
from (assets/catalogue.json and every layout under assets/levels/); a fingerprint
that is not the content's now means the content changed after they were made.

  levels_fingerprint.py           fails when a document's fingerprint is not the content's
  levels_fingerprint.py --write   stamps the content's fingerprint into each document
                                  (`make docs-levels` remakes them and does this)"""
import glob
import os
import re

import source_check

DOCUMENTS = [os.path.join("docs", "levels.md"), os.path.join("docs", "levels", "README.md")]
STAMP = re.compile(r"^Made from the content with fingerprint `([0-9a-f]{16})`.*$", re.M)
LINE = ("Made from the content with fingerprint `{}` (`make docs-levels` makes this again; "
        "`make check` fails once the content changes).")


def fingerprint(root):
    """FNV-1a, 64 bits, over each content file's path and bytes, in path order."""
    assets = os.path.join(root, "assets")
    files = [os.path.join(assets, "catalogue.json")]
    files += sorted(glob.glob(os.path.join(assets, "levels", "*.json")))
    h = 0xCBF29CE484222325
    for path in files:
        with open(path, "rb") as f:
            data = os.path.relpath(path, root).replace(os.sep, "/").encode() + b"\0" + f.read() + b"\0"
        for byte in data:
            h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def main(root, write):
    now = fingerprint(root)
    faults = []
    for rel in DOCUMENTS:
        path = os.path.join(root, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if write:
            line = LINE.format(now)
            if STAMP.search(text):
                text = STAMP.sub(line, text, count=1)
            else:
                # After the document's opening paragraph.
                head, sep, rest = text.partition("\n\n")
                second = rest.find("\n\n")
                at = len(head) + len(sep) + (second if second >= 0 else len(rest))
                text = text[:at] + "\n\n" + line + text[at:]
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            continue
        m = STAMP.search(text)
        if not m:
            faults.append(f"{rel}: no fingerprint of the content it was made from")
        elif m.group(1) != now:
            faults.append(f"{rel}: made from content {m.group(1)}, the content is now {now}")
    return source_check.reported(
        faults, "levels_fingerprint: the level documents are stale: `make docs-levels` makes them again")


if __name__ == "__main__":
    source_check.run_writing(main)
