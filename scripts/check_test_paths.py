#!/usr/bin/env python3
"""Fails when a test file does not sit at the path of what it tests: tests/a/b/foo_test.cpp
tests src/a/b/foo.h or foo.cpp (tests/tools/a/foo_test.cpp: tools/a/foo.h);
tests/a/b/foo_aspect_test.cpp tests one aspect of the same."""
import os

import source_check


def main(root):
    faults = []
    tests = os.path.join(root, "tests")
    for folder, _, files in os.walk(tests):
        rel = os.path.relpath(folder, tests)
        if rel.split(os.sep)[0] in ("support", "playtests"):
            continue
        for name in sorted(files):
            if not name.endswith("_test.cpp"):
                continue
            words = name[: -len("_test.cpp")].split("_")
            # The designers' tools are tested at tests/tools/, beside the rest.
            top = rel.split(os.sep)[0]
            src = os.path.join(root, rel) if top == "tools" else os.path.join(root, "src", rel)
            found = any(os.path.exists(os.path.join(src, "_".join(words[:n]) + ext))
                        for n in range(len(words), 0, -1) for ext in (".h", ".cpp"))
            if not found:
                where = rel if top == "tools" else f"src/{rel}"
                faults.append(f"tests/{rel}/{name}: no {where}/{'_'.join(words)}.h (or a shorter name) to test")
    return source_check.reported(faults)


if __name__ == "__main__":
    source_check.run(main)
