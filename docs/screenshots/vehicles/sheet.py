#!/usr/bin/python3
"""Lays pictures side by side in a grid: sheet.py OUT.png COLUMNS IN.png...

The pictures are the game's screenshots (8-bit RGB or RGBA PNG, all the same
size); the sheet is an RGB PNG. Only Python's standard library is used."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif tag == b"IDAT":
            idat += body
        at += 12 + length
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(
            v for k, v in enumerate(line) if k % 4 != 3))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(
            ">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(out, columns, files):
    pictures = [read_png(f) for f in files]
    w, h = pictures[0][0], pictures[0][1]
    gap = 4
    rows_of_tiles = (len(pictures) + columns - 1) // columns
    width = columns * w + (columns - 1) * gap
    height = rows_of_tiles * h + (rows_of_tiles - 1) * gap
    white = b"\xff\xff\xff"
    sheet = [bytearray(white * width) for _ in range(height)]
    for n, (pw, ph, rows) in enumerate(pictures):
        if (pw, ph) != (w, h):
            raise ValueError(f"{files[n]}: {pw}x{ph}, not {w}x{h} as the first")
        x0, y0 = (n % columns) * (w + gap), (n // columns) * (h + gap)
        for y in range(h):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    write_png(out, width, height, [bytes(r) for r in sheet])


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
