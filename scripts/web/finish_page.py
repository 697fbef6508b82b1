#!/usr/bin/python3
"""Makes the linked page into what a phone downloads and keeps.

    finish_page.py LINKED OUT --icons DIR --loader loader.js --worker sw.js [--stamp TEXT]

LINKED holds the linker's index.html, .js, .wasm and .data. In OUT:
- the .js, .wasm and .data, and the icons, named after their content's hash
  (index.3f2a9c01b4.wasm), so that a browser may keep them for good and a new
  build never mixes with an old one;
- manifest.<hash>.webmanifest, which makes the page an installable app;
- sw.js, the service worker keeping every file of this build for offline
  play, its version the hash of them all;
- index.html, loading the hashed names with a progress bar;
- beside every file that shrinks, NAME.gz (and NAME.br when Debian's brotli is
  there), which scripts/web/serve.py sends to a browser that accepts it.
--stamp TEXT marks a build apart from one of the same sources (the page's
tests serve a second build that way, --no-compress skipping the copies). Prints what a first visit downloads.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

BROTLI = "/usr/bin/brotli"
NAME = "Tight Spot"
BLUE = "#1a5cdb"
DARK = "#000000"


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{digest(data)}{ext}"


def png_recompressed(data):
    """The same PNG with its pixel data deflated at the best level (the game's
    writer favours speed)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return data
    chunks, pos, idat = [], 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            if not idat:
                chunks.append((b"IDAT", None))
            idat += body
        else:
            chunks.append((kind, body))
    packed = zlib.compress(zlib.decompress(idat), 9)
    out = bytearray(data[:8])
    for kind, body in chunks:
        body = packed if body is None else body
        out += struct.pack(">I", len(body)) + kind + body
        out += struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return bytes(out) if len(out) < len(data) else data


def compress_beside(path):
    """NAME.gz and NAME.br beside a file, each kept only when it is smaller."""
    with open(path, "rb") as f:
        data = f.read()
    written = {}
    gz = gzip.compress(data, compresslevel=9, mtime=0)
    if len(gz) < len(data):
        with open(path + ".gz", "wb") as f:
            f.write(gz)
        written["gzip"] = len(gz)
    if os.access(BROTLI, os.X_OK):
        subprocess.run([BROTLI, "-q", "11", "-f", "-o", path + ".br", path], check=True)
        if os.path.getsize(path + ".br") < len(data):
            written["br"] = os.path.getsize(path + ".br")
        else:
            os.remove(path + ".br")
    return len(data), written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("linked")
    parser.add_argument("out")
    parser.add_argument("--icons", required=True)
    parser.add_argument("--loader", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--stamp", default="")
    parser.add_argument("--no-compress", action="store_true",
                        help="write no compressed copies (a quick build for the tests)")
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    files = {}  # the linker's or icon's name -> (hashed name, size)

    def place(name, data):
        out = hashed_name(name, data)
        with open(os.path.join(args.out, out), "wb") as f:
            f.write(data)
        files[name] = (out, len(data))
        return out

    for name in ("index.js", "index.wasm", "index.data"):
        with open(os.path.join(args.linked, name), "rb") as f:
            data = f.read()
        if name == "index.js" and args.stamp:
            data += f"\n// build {args.stamp}\n".encode()
        place(name, data)
    icons = sorted(n for n in os.listdir(args.icons) if n.endswith(".png"))
    for name in icons:
        with open(os.path.join(args.icons, name), "rb") as f:
            place(name, png_recompressed(f.read()))

    def icon_entry(name, purpose):
        size = re.search(r"(\d+)", name).group(1)
        return {"src": files[name][0], "sizes": f"{size}x{size}", "type": "image/png",
                "purpose": purpose}

    manifest = {
        "name": NAME,
        "short_name": NAME,
        "description": "Park a car, bus, truck or jeep in a tight spot.",
        "start_url": "./index.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": DARK,
        "theme_color": DARK,
        "icons": [icon_entry(n, "maskable" if "maskable" in n else "any")
                  for n in icons if n.startswith("icon-")],
    }
    manifest_name = place("manifest.webmanifest",
                          json.dumps(manifest, indent=1).encode() + b"\n")

    # The version of this build: every file it is made of.
    with open(os.path.join(args.linked, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(args.loader, encoding="utf-8") as f:
        loader = f.read()
    with open(args.worker, encoding="utf-8") as f:
        worker = f.read()
    version = digest("".join(sorted(out for out, _ in files.values())).encode()
                     + html.encode() + loader.encode() + worker.encode())

    page = {
        "version": version,
        "files": {name: {"url": out, "size": size} for name, (out, size) in files.items()
                  if name in ("index.js", "index.wasm", "index.data")},
    }
    script = re.compile(r'<script[^>]*src="index\.js"[^>]*></script>')
    if not script.search(html):
        print("finish_page.py: the linked index.html loads no index.js", file=sys.stderr)
        return 1
    head = "\n".join([
        f'<link rel="manifest" href="{manifest_name}">',
        f'<link rel="icon" type="image/png" sizes="32x32" href="{files["favicon-32.png"][0]}">',
        f'<link rel="apple-touch-icon" href="{files["apple-touch-icon-180.png"][0]}">',
    ])
    html = html.replace("</head>", head + "\n</head>", 1)
    inline = ("<script>\nvar tightspotPage = " + json.dumps(page) + ";\n" + loader
              + "</script>")
    html = script.sub(lambda _: inline, html, count=1)
    with open(os.path.join(args.out, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)

    kept = ["./", "index.html"] + sorted(out for out, _ in files.values())
    worker = worker.replace("'@VERSION@'", json.dumps(version))
    worker = worker.replace("'@FILES@'", json.dumps(kept))
    with open(os.path.join(args.out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    # What a first visit downloads: every file, in the best encoding.
    total_plain = total_served = 0
    for name in sorted(os.listdir(args.out)):
        path = os.path.join(args.out, name)
        plain, written = (os.path.getsize(path), {}) if args.no_compress else compress_beside(path)
        served = min([plain] + list(written.values()))
        total_plain += plain
        total_served += served
        best = min(written, key=written.get) if written else "as is"
        print(f"web: {name:34} {plain:8} bytes, {served:8} served ({best})")
    print(f"web: a first visit {total_plain:8} bytes, {total_served:8} served ({args.out})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
