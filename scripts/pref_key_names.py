"""The game's preference key names as src/state/pref_keys.h writes them: the
fixed keys (its string constants) and a pattern for each built key (from the
example quoted beside each function that builds one, its numbers standing for
any number and its family word for any family)."""
import os
import re

HEADER = os.path.join("src", "state", "pref_keys.h")
CONSTANT = re.compile(r'inline\s+constexpr\s+std::string_view\s+k\w+\s*=\s*"([^"]*)"')
BUILDER = re.compile(r'^std::string\s+\w+Key\s*\([^)]*\);\s*//\s*"([^"]+)"', re.M)
FAMILIES = ("Car", "Bus", "Truck")


def read(root):
    with open(os.path.join(root, HEADER), encoding="utf-8") as f:
        text = f.read()
    fixed = set(CONSTANT.findall(text))
    patterns = []
    for example in BUILDER.findall(text):
        family = next((w for w in FAMILIES if example.startswith(w)), None)
        rest = example[len(family):] if family else example
        # After a family word a number may be missing: "CarMinutes" alone is
        # as much a key's start as "CarMinutes12".
        number = r"\d*" if family else r"\d+"
        body = "".join(re.escape(p) if not re.fullmatch(r"\d+", p) else number
                       for p in re.split(r"(\d+)", rest))
        head = "(?:" + "|".join(FAMILIES) + ")" if family else ""
        patterns.append(head + body)
    if not fixed or not patterns:
        raise SystemExit(f"{HEADER}: no key constants or built-key examples found")
    return fixed, re.compile("^(?:" + "|".join(patterns) + ")$")
