#!/usr/bin/env python3
"""Contact sheets: every picture of a folder, as labelled thumbnails on one PNG.

Usage: contact_sheet.py [--out DIR] [--cell N] FOLDER...
       contact_sheet.py --all [--out DIR]      (every picture folder under assets/)

Each folder gives one sheet, DIR/<folder path with "_" for "/">.png (default DIR:
build/contact-sheets, which git ignores). Thumbnails keep their aspect ratio inside a square
cell over a light checkerboard, so transparent edges show. Needs only rsvg-convert: the sheet
is an SVG with the pictures embedded, rasterised in one call.
"""
import argparse
import base64
import html
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
PICTURE_EXTS = (".png", ".svg")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def svg_size(path):
    out = subprocess.run(["rsvg-convert", "--format=png", path], capture_output=True, check=True).stdout
    return struct.unpack(">II", out[16:24])


def picture_size(path):
    return png_size(path) if path.endswith(".png") else svg_size(path)


def pictures_in(folder):
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith(PICTURE_EXTS))
    return [os.path.join(folder, n) for n in names]


def picture_folders():
    found = []
    for dirpath, _, files in os.walk(ASSETS):
        if any(f.lower().endswith(PICTURE_EXTS) for f in files):
            found.append(dirpath)
    return sorted(found)


def sheet_svg(folder, pictures, cell):
    label_h = 48
    pad = 14
    columns = max(1, min(8, len(pictures)))
    rows = (len(pictures) + columns - 1) // columns
    title_h = 70
    width = pad + columns * (cell + pad)
    height = title_h + rows * (cell + label_h + pad) + pad
    rel = os.path.relpath(folder, ASSETS)
    total = sum(os.path.getsize(p) for p in pictures)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
        '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#eef1f4"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#eef1f4"/></pattern></defs>',
        f'<rect width="{width}" height="{height}" fill="#f7f8fa"/>',
        f'<text x="{pad}" y="44" font-family="Noto Sans CJK TC, sans-serif" font-size="28" '
        f'font-weight="bold" fill="#2e3a46">{html.escape(rel)}/  ·  {len(pictures)} pictures  ·  '
        f'{total / 1024:.0f} KB</text>',
    ]
    for i, path in enumerate(pictures):
        col, row = i % columns, i // columns
        x = pad + col * (cell + pad)
        y = title_h + row * (cell + label_h + pad)
        w, h = picture_size(path)
        scale = min(cell / w, cell / h)
        tw, th = w * scale, h * scale
        mime = "image/png" if path.endswith(".png") else "image/svg+xml"
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        name = os.path.splitext(os.path.basename(path))[0]
        parts.append(f'<rect x="{x}" y="{y}" width="{cell}" height="{cell}" rx="10" fill="url(#chk)" '
                     f'stroke="#dde2e7"/>')
        parts.append(f'<image x="{x + (cell - tw) / 2:.1f}" y="{y + (cell - th) / 2:.1f}" '
                     f'width="{tw:.1f}" height="{th:.1f}" xlink:href="data:{mime};base64,{data}"/>')
        size = max(9, min(15, int(cell / max(8, len(name)) * 1.7)))
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 20}" text-anchor="middle" '
                     f'font-family="DejaVu Sans, sans-serif" font-size="{size}" fill="#2e3a46">{html.escape(name)}</text>')
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 38}" text-anchor="middle" '
                     f'font-family="DejaVu Sans, sans-serif" font-size="12" fill="#8a96a3">{w}×{h} · '
                     f'{os.path.getsize(path) / 1024:.0f} KB</text>')
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    ap = argparse.ArgumentParser(description="Render picture folders as contact sheets.")
    ap.add_argument("folders", nargs="*")
    ap.add_argument("--all", action="store_true", help="every picture folder under assets/")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "contact-sheets"))
    ap.add_argument("--cell", type=int, default=220, help="thumbnail cell size in pixels")
    args = ap.parse_args()
    folders = picture_folders() if args.all else [os.path.abspath(f) for f in args.folders]
    if not folders:
        ap.error("name a folder or use --all")
    os.makedirs(args.out, exist_ok=True)
    for folder in folders:
        pictures = pictures_in(folder)
        if not pictures:
            print(f"{folder}: no pictures", file=sys.stderr)
            continue
        rel = os.path.relpath(folder, ASSETS) if folder.startswith(ASSETS) else os.path.basename(folder)
        out = os.path.join(args.out, rel.replace(os.sep, "_") + ".png")
        svg = sheet_svg(folder, pictures, args.cell)
        subprocess.run(["rsvg-convert", "--format=png", "-o", out], input=svg.encode(), check=True)
        print(out)


if __name__ == "__main__":
    main()
