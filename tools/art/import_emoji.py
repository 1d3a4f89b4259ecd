#!/usr/bin/env python3
"""Emoji pictures: exactly the emoji of the content's emoji table, taken from the Twemoji
artwork (npm @twemoji/svg, graphics CC BY 4.0 by Twitter, Inc. and contributors; see
CREDITS.md) and rasterised to Emoji/<EmojiImageName>.png at 104x104 (twice the size an emoji
is drawn at font size 40). Pictures of emoji no longer in the table are removed; Emoji/Default
is our own drawing.

Usage: import_emoji.py [--table PATH]   (default: assets/CSV/Emoji.csv)
Needs `npm ci` in tools/art/node once.
"""
import argparse
import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TWEMOJI = os.path.join(HERE, "node", "node_modules", "@twemoji", "svg")
SIZE = 104


def read_table(path):
    """(emoji text, image name) for every row of the emoji table (columns Id, Emoji, EmojiImageName)."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    out = []
    for r in rows[1:]:
        if len(r) >= 3 and r[1] and r[2]:
            out.append((r[1], r[2]))
    return out


def twemoji_file(emoji):
    """Twemoji names files by code points in hex joined with '-', usually without U+FE0F."""
    cps = [f"{ord(c):x}" for c in emoji]
    for cand in ("-".join(c for c in cps if c != "fe0f"), "-".join(cps)):
        path = os.path.join(TWEMOJI, cand + ".svg")
        if os.path.exists(path):
            return path
    return None


def default_emoji():
    return k.svg_doc(36, 36, k.circle(18, 18, 16, "#e3e8ed") + k.circle(12.5, 15, 2.2, "#9aa5b1") + k.circle(23.5, 15, 2.2, "#9aa5b1")
                     + k.path("M12,22 q6,5 12,0", "none", stroke="#9aa5b1", stroke_width=2.2, stroke_linecap="round"))


def main():
    ap = argparse.ArgumentParser(description="Import the emoji pictures the content's emoji table names.")
    ap.add_argument("--table", default=os.path.join(k.ASSETS, "CSV", "Emoji.csv"))
    args = ap.parse_args()
    if not os.path.isdir(TWEMOJI):
        sys.exit("import_emoji: run `npm ci` in tools/art/node first")
    if not os.path.exists(args.table):
        print(f"import_emoji: no emoji table at {args.table}; the emoji pictures are left as they are", file=sys.stderr)
        return 0
    rows = read_table(args.table)
    out_dir = os.path.join(k.ASSETS, "Emoji")
    os.makedirs(out_dir, exist_ok=True)
    wanted = {name for _, name in rows} | {"Default"}
    for n in os.listdir(out_dir):
        if n.endswith(".png") and n[:-4] not in wanted:
            os.remove(os.path.join(out_dir, n))
    missing = []
    for emoji, name in rows:
        src = twemoji_file(emoji)
        if not src:
            missing.append((emoji, name))
            continue
        subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", os.path.join(out_dir, name + ".png"), src], check=True)
    k.render_all([k.Job("Emoji/Default", default_emoji(), SIZE, SIZE)])
    for emoji, name in missing:
        print(f"import_emoji: no Twemoji picture for {emoji!r} ({name}); it shows the default", file=sys.stderr)
    print(f"{len(rows) - len(missing)} emoji imported from {args.table}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
