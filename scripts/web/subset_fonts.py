#!/usr/bin/python3
"""Cuts fonts down to the characters the game can show, for the web page.

The characters are printable ASCII, Latin-1 and every other character that
appears in the game's sources and content (labels are written there), so a
text the game builds at run time (numbers, names, prices) still finds its
glyphs. Uses fontTools (Debian's fonttools package).

    subset_fonts.py --out DIR --text FOLDER [--text FOLDER...] FONT...
"""
import argparse
import os
import re
import sys

from fontTools import subset

TEXT_SUFFIXES = (".cpp", ".h", ".json")
# A character the sources spell as an escape (\u21BA in a C++ string) is shown too.
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def characters(folders):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                chars.update(ord(c) for c in text if ord(c) > 0x7F)
                chars.update(int(m.group(1) or m.group(2), 16) for m in ESCAPE.finditer(text))
    # Control and private characters never reach a label.
    return sorted(c for c in chars if c >= 0x20 and not 0xE000 <= c <= 0xF8FF)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--text", action="append", default=[])
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    unicodes = characters(args.text)
    os.makedirs(args.out, exist_ok=True)
    options = subset.Options()
    options.name_IDs = ["*"]  # the fonts' names and licence stay with them
    options.notdef_outline = True
    for font_file in args.fonts:
        font = subset.load_font(font_file, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        out = os.path.join(args.out, os.path.basename(font_file))
        subset.save_font(font, out, options)
        print(f"{os.path.basename(font_file)}: {len(unicodes)} characters, "
              f"{os.path.getsize(font_file) // 1024} KB -> {os.path.getsize(out) // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
