#!/usr/bin/env python3
"""Fails when a shell script, the Makefile or CI pipes into a reader that may stop
before the writer is done (`| head`, `| grep -q`, `| grep -m N`, `| sed ...q`).
Under `set -o pipefail` the writer then dies of a broken pipe now and then, and
the script with it: read the whole output into a variable instead, or let the
writer stop itself (`find ... -quit`)."""
import os
import re
import subprocess

import source_check

EARLY_READER = re.compile(
    r"\|\s*(?:head\b|grep\s+(?:-\w*[qm]\w*|--quiet|--max-count)\b|sed\s+(?:-n\s+)?['\"]?\d*q\b)")


def scripts(root):
    listed = subprocess.run(["git", "-C", root, "ls-files"], check=True, capture_output=True,
                            text=True).stdout.split()
    for rel in listed:
        if rel.endswith(".sh") or rel in ("Makefile", ".ci/run"):
            yield rel
            continue
        path = os.path.join(root, rel)
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                first = f.readline()
            if re.match(rb"#!.*\b(?:ba)?sh\b", first):
                yield rel


def main(root):
    faults = []
    for rel in scripts(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                code = re.sub(r"(?:^|\s)#.*", "", line)
                if EARLY_READER.search(code):
                    faults.append(f"{rel}:{number}: a pipe into a reader that may stop early "
                                  "(breaks the writer's pipe under pipefail)")
    return source_check.reported(faults)


if __name__ == "__main__":
    source_check.run(main)
