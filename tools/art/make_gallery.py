#!/usr/bin/env python3
"""Makes the engine gallery's pictures in assets/Gallery/: a nine-sliceable rounded bubble, a
checkerboard with a frame (aspect and filtering) and a gradient star (SVG rasterisation)."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Gallery")


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bubble(x, y):
    # 64x64, corner radius 24, a 3 px grey outline around white; borders of 28 px slice it.
    r = 24
    cx = min(max(x + 0.5, r), 64 - r)
    cy = min(max(y + 0.5, r), 64 - r)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    if d > r:
        return (0, 0, 0, 0)
    alpha = int(255 * min(1, r - d + 0.5))
    if d > r - 3:
        return (150, 160, 175, alpha)
    return (255, 255, 255, 255)


def checker(x, y):
    if x < 4 or y < 4 or x >= 156 or y >= 92:
        return (230, 80, 60, 255)
    return (40, 40, 48, 255) if ((x // 16) + (y // 16)) % 2 else (235, 235, 240, 255)


STAR = """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#ffd54a"/>
      <stop offset="100%" stop-color="#ff8a00"/>
    </linearGradient>
  </defs>
  <polygon points="64,6 80,46 124,48 89,74 101,118 64,92 27,118 39,74 4,48 48,46"
           fill="url(#g)" stroke="#8a4b00" stroke-width="4" stroke-linejoin="round"/>
</svg>
"""

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "Bubble.png"), 64, 64, bubble)
    png(os.path.join(OUT, "Checker.png"), 160, 96, checker)
    with open(os.path.join(OUT, "Star.svg"), "w") as f:
        f.write(STAR)
