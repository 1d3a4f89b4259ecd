#!/usr/bin/env python3
"""The desktop's icons of the game, made from the app icon that make_ui.py draws (UI/AppIcon):
dist/icons/hicolor/scalable/apps/phonetale.svg and a PNG in each usual hicolor size. The
install step names them after the application id."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ui  # noqa: E402
import svgkit as k  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
OUT = os.path.join(k.ROOT, "dist", "icons", "hicolor")


def main():
    svg = make_ui.app_icon_svg()
    scalable = os.path.join(OUT, "scalable", "apps", "phonetale.svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w", encoding="utf-8") as f:
        f.write(svg + "\n")
    for size in SIZES:
        png = os.path.join(OUT, f"{size}x{size}", "apps", "phonetale.png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "--format=png", "-w", str(size), "-h", str(size), "-o", png, scalable],
                       check=True)


if __name__ == "__main__":
    main()
