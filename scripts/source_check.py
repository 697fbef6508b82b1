"""What the checks of the source tree share: the tree they read (the folder
named first on the command line, else the one above scripts/), the source
lines below a folder, and how a check tells what it found."""
import os
import sys


def tree(args):
    """The root of the tree a check reads."""
    return args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(main):
    """Runs `main(root)` on the tree the command line names, and exits with its result."""
    sys.exit(main(tree(sys.argv[1:])))


def run_writing(main):
    """The same for a check that can also write what it checks (`--write`)."""
    args = [a for a in sys.argv[1:] if a != "--write"]
    sys.exit(main(tree(args), "--write" in sys.argv[1:]))


def code_lines(root, folder, suffixes, skip=None):
    """(path from root, line number, the line without its // comment) of every
    file below root/folder whose name ends with one of `suffixes`, leaving out
    the folder root/skip; folders and files in name order."""
    base = os.path.join(root, folder)
    left_out = os.path.join(root, skip) if skip else None
    for here, dirs, files in os.walk(base):
        if left_out and os.path.commonpath([here, left_out]) == left_out:
            continue
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(suffixes):
                continue
            path = os.path.join(here, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    yield rel, number, line.split("//", 1)[0]


def reported(faults, summary=None):
    """Prints each fault, then `summary` if there is any; 1 where there is, else 0."""
    for fault in faults:
        print(fault)
    if faults and summary:
        print(summary)
    return 1 if faults else 0
