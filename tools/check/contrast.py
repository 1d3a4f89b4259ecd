#!/usr/bin/env python3
"""Contrast of the screens' texts on what lies behind them.

Walks every template under assets/UIComponent and assets/Parts, and for each Text node finds
the picture it is drawn on: the nearest node at or above it (or an earlier sibling's subtree
covering it is not considered) with an Image whose picture is opaque where the text sits,
tinted by the Image's colour. The picture's colour is the median of its opaque pixels in the
middle half of the picture (a sliced card's middle). Prints the ratio per text, sorted, and
exits 1 when body text (under 48 px, or under 36 px when bold) falls below 4.5:1 or larger
text below 3:1. Texts whose colour the code sets (an empty text with no colour) still count
with their template colour; an input's placeholder and texts the code fades in from fully
transparent are skipped.

Usage: tools/check/contrast.py [--all]   (--all lists passing texts too)
"""
import json
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, palette, trns = 8, b"", None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or interlace:
        raise ValueError(path + ": only 8-bit non-interlaced pictures are read")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        filt = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if filt == 1:
                line[x] = (line[x] + a) & 255
            elif filt == 2:
                line[x] = (line[x] + b) & 255
            elif filt == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 0:
                row.append((px[0], px[0], px[0], 255))
            elif ctype == 2:
                row.append((px[0], px[1], px[2], 255))
            elif ctype == 3:
                alpha = trns[px[0]] if trns and px[0] < len(trns) else 255
                row.append(palette[px[0]] + (alpha,))
            elif ctype == 4:
                row.append((px[0], px[0], px[0], px[1]))
            else:
                row.append(tuple(px))
        pixels.append(row)
    return width, height, pixels


_picture_cache = {}


def picture_colour(name):
    """The median colour of the picture's opaque middle, or None when it is see-through there."""
    if name in _picture_cache:
        return _picture_cache[name]
    path = os.path.join(ASSETS, name + ".png")
    colour = None
    if os.path.exists(path):
        w, h, px = read_png(path)
        sample = [px[y][x] for y in range(h // 4, max(h * 3 // 4, h // 4 + 1))
                  for x in range(w // 4, max(w * 3 // 4, w // 4 + 1))]
        opaque = [p for p in sample if p[3] >= 200]
        if len(opaque) * 2 >= len(sample):
            colour = tuple(sorted(p[c] for p in opaque)[len(opaque) // 2] for c in range(3))
    _picture_cache[name] = colour
    return colour


def parse_colour(text):
    text = text.lstrip("#")
    r, g, b = int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)
    a = int(text[6:8], 16) if len(text) >= 8 else 255
    return (r, g, b, a)


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def blend(top, alpha, bottom):
    return tuple(round(t * alpha + b * (1 - alpha)) for t, b in zip(top, bottom))


def load(path, depth=0):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def resolve(node):
    """An include node with the included template's children and components underneath."""
    if "include" in node:
        base = load(os.path.join(ASSETS, node["include"] + ".json"))
        merged = dict(base)
        merged["components"] = base.get("components", []) + node.get("components", [])
        merged["children"] = base.get("children", []) + node.get("children", [])
        merged["name"] = node.get("name", base.get("name"))
        return merged
    return node


def image_layer(node):
    """The colour an Image of this node paints (None when it paints nothing opaque)."""
    for comp in node.get("components", []):
        if comp.get("type") != "Image":
            continue
        tint = parse_colour(comp.get("color", "#ffffff"))
        if tint[3] < 128:
            return None
        if "image" in comp:
            base = picture_colour(comp["image"])
            if base is None:
                return None
        else:
            base = (255, 255, 255)
        return tuple(round(b * t / 255) for b, t in zip(base, tint[:3]))
    return None


def walk(node, path, backgrounds, out, file):
    node = resolve(node)
    name = path + "/" + node.get("name", "?")
    layer = image_layer(node)
    stack = backgrounds + [layer] if layer else backgrounds
    for comp in node.get("components", []):
        if comp.get("type") != "Text":
            continue
        if node.get("name") == "Placeholder" or not stack:
            continue
        colour = parse_colour(comp.get("color", "#323232"))
        if colour[3] == 0:
            continue  # faded in by the code to its opaque colour; checked as such would need that colour
        background = stack[-1]
        fg = blend(colour[:3], colour[3] / 255, background)
        size = comp.get("fontSize", 14)
        bold = comp.get("fontStyle", "") in ("Bold", "BoldAndItalic")
        large = size >= 48 or (bold and size >= 36)
        out.append((ratio(fg, background), 3.0 if large else 4.5, file, name, comp.get("color", ""), "#%02x%02x%02x" % background, size))
    for child in node.get("children", []):
        walk(child, name, stack, out, file)


def main():
    show_all = "--all" in sys.argv
    results = []
    for folder in ("UIComponent", "Parts"):
        for entry in sorted(os.listdir(os.path.join(ASSETS, folder))):
            if entry.endswith(".json"):
                tree = load(os.path.join(ASSETS, folder, entry))
                walk(tree, "", [], results, folder + "/" + entry)
    results.sort()
    failing = [r for r in results if r[0] < r[1]]
    for r in results if show_all else failing:
        print("%5.2f:1 (needs %.1f) %s %s text %s on %s, %d px" % (r[0], r[1], r[2], r[3], r[4], r[5], r[6]))
    print("%d texts checked, %d below their minimum; lowest %.2f:1" % (len(results), len(failing), results[0][0] if results else 0))
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
