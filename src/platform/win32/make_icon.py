#!/usr/bin/env python3
"""Writes quorla.ico: a curled hedgehog on a patch of lawn, 32 x 32 and 16 x 16.

The picture is drawn here from simple shapes; run this again after changing it and
commit the .ico (the build does not need Python). With --png DIR it writes the same
picture as the Linux desktop's icons instead, DIR/NxN/apps/quorla.png for every size
of the hicolor theme we ship."""
import math
import os
import struct
import sys
import zlib

GRASS = (0, 128, 0)
GRASS_DARK = (0, 96, 0)
SPINE = (40, 24, 8)
BROWN = (128, 64, 0)
DARK_BROWN = (96, 32, 0)
FACE = (200, 150, 100)
NOSE = (255, 0, 128)
EYE = (0, 0, 0)


def pixel(size, x, y):
    """Colour (r, g, b) or None (transparent) at pixel centre (x, y)."""
    s = size / 32.0
    px, py = (x + 0.5) / s, (y + 0.5) / s  # in 32-grid units
    # Lawn strip along the bottom.
    if py >= 27:
        return GRASS_DARK if (int(px) + int(py)) % 5 == 0 else GRASS
    # The face pokes out of the ball at the right.
    fx, fy = px - 24.5, py - 20.0
    if (fx / 5.5) ** 2 + (fy / 4.0) ** 2 <= 1.0 and px > 21:
        if (px - 29.0) ** 2 + (py - 20.5) ** 2 <= 1.6:
            return NOSE
        if (px - 25.5) ** 2 + (py - 18.0) ** 2 <= 0.8:
            return EYE
        return FACE
    # The spiny ball, centred a little left; spikes make the outline ragged.
    cx, cy = 14.0, 16.5
    dx, dy = px - cx, py - cy
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    spike = 1.6 * max(0.0, math.cos(a * 11.0)) ** 3
    if r <= 10.0 + spike:
        if r > 9.0:
            return SPINE
        # Speckles in rings, so the ball reads as rolled-up spines.
        if (int(a * 9 + r) % 3) == 0:
            return BROWN
        if (int(a * 7 - r * 1.5) % 4) == 0:
            return DARK_BROWN
        return SPINE
    return None


def image(size):
    rows = []
    for y in range(size):
        rows.append([pixel(size, x, y) for x in range(size)])
    # 32-bit BGRA, bottom-up, then the 1-bit AND mask (1 = transparent).
    xor = bytearray()
    for y in reversed(range(size)):
        for c in rows[y]:
            if c is None:
                xor += bytes((0, 0, 0, 0))
            else:
                xor += bytes((c[2], c[1], c[0], 255))
    stride = ((size + 31) // 32) * 4
    andm = bytearray()
    for y in reversed(range(size)):
        line = bytearray(stride)
        for x, c in enumerate(rows[y]):
            if c is None:
                line[x // 8] |= 0x80 >> (x % 8)
        andm += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0,
                         0, 0)
    return bytes(header + xor + andm)


PNG_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def png(size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            c = pixel(size, x, y)
            raw += bytes((0, 0, 0, 0)) if c is None else bytes((c[0], c[1], c[2], 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main_png(folder):
    for s in PNG_SIZES:
        d = os.path.join(folder, "%dx%d" % (s, s), "apps")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "quorla.png"), "wb") as f:
            f.write(png(s))


def main(path):
    sizes = [32, 16]
    images = [image(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        main_png(sys.argv[2])
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else "quorla.ico")
