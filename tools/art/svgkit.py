"""Shared drawing kit of the art scripts: the palette, night toning, and small SVG builders.

Every generator under tools/art imports this module so the whole game keeps one look: flat
shapes with one soft shade each, rounded corners, pastel fills on white and the two accent
blues of the interface (#0c85a8 for names and links, #5DA2C6 for achievement names).
Pictures are written as SVG into the build folder and rasterised with rsvg-convert
(render_all), so the committed PNGs can always be made again from these scripts.
"""
import colorsys
import math
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SVG_OUT = os.path.join(ROOT, "build", "art-svg")

# The palette. Interface colours first, then the pastel family used by illustrations.
ACCENT = "#0c85a8"
ACCENT_LIGHT = "#5da2c6"
ACCENT_PALE = "#dcEEf5"
INK = "#2e3a46"
INK_SOFT = "#5b6773"
MUTED = "#9aa5b1"
LINE = "#e4e9ee"
PAPER = "#ffffff"
CREAM = "#fff8f0"
RED = "#f25c5c"
PEACH = "#ffd8c2"
CORAL = "#f4907a"
BUTTER = "#ffe7a3"
HONEY = "#f6c65b"
MINT = "#cdeedd"
SAGE = "#8fcbab"
LAVENDER = "#dcd4f4"
LILAC = "#a99ae0"
SKY = "#d5ebf6"
BLUSH = "#f8d3dc"
ROSE = "#ee8fa5"
WOOD = "#d9a877"
WOOD_DARK = "#b98452"
SKIN = ["#f7d3b8", "#eab894", "#c98e69", "#a06a4a"]
PASTELS = [PEACH, MINT, LAVENDER, SKY, BLUSH, BUTTER]
BRIGHTS = [CORAL, SAGE, LILAC, ACCENT_LIGHT, ROSE, HONEY]

FONT = "Noto Sans CJK TC"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def mix(a, b, t):
    """Colour a moved a share t of the way to colour b."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, t=0.14):
    """The soft shadow tone of a colour: darker, a little warmer hue kept."""
    r, g, b = hex_rgb(c)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return rgb_hex(*colorsys.hls_to_rgb(h, max(0, l - t), min(1, s * 1.05)))


def light(c, t=0.1):
    r, g, b = hex_rgb(c)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return rgb_hex(*colorsys.hls_to_rgb(h, min(1, l + t), s))


NIGHT_TINT = "#27305a"
NIGHT_FILTER = "#8290d2"


def night(c, amount=1.0):
    """The same colour under a dim blue night: multiplied by a blue-grey, then misted blue."""
    r, g, b = hex_rgb(c)
    fr, fg, fb = hex_rgb(NIGHT_FILTER)
    m = rgb_hex(r * (1 - amount + amount * fr), g * (1 - amount + amount * fg), b * (1 - amount + amount * fb))
    return mix(m, NIGHT_TINT, 0.18 * amount)


class Palette:
    """Colour lookups for one lighting: day returns colours as drawn, night tones them down.

    Lit things (screens, the moon, lamps) ask for `glow`, which stays bright at night.
    """

    def __init__(self, is_night=False):
        self.is_night = is_night

    def __call__(self, c):
        return night(c) if self.is_night else c

    def glow(self, c):
        return c


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s != "-0" else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def rect(x, y, w, h, fill, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **kw)}/>'


def circle(cx, cy, r, fill, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>'


def path(d, fill, **kw):
    return f'<path {attrs(d=d, fill=fill, **kw)}/>'


def line(x1, y1, x2, y2, stroke, width=4, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_linecap="round", **kw)}/>'


def polygon(points, fill, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon {attrs(points=pts, fill=fill, **kw)}/>'


def group(items, transform=None, opacity=None):
    head = "<g" + ((" " + attrs(transform=transform, opacity=opacity)) if (transform or opacity is not None) else "") + ">"
    return head + "".join(items) + "</g>"


def text(x, y, s, size, fill, weight="normal", anchor="middle", family=FONT, **kw):
    from html import escape
    return (f'<text {attrs(x=x, y=y, font_family=family, font_size=size, font_weight=weight, fill=fill, text_anchor=anchor, **kw)}>'
            f'{escape(s)}</text>')


def star(cx, cy, r_out, r_in, fill, points=5, rot=-90, **kw):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts, fill, **kw)


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    return (f"M{fmt(cx)},{fmt(cy + s * 0.9)} "
            f"C{fmt(cx - s * 1.25)},{fmt(cy + s * 0.05)} {fmt(cx - s * 1.05)},{fmt(cy - s * 0.95)} {fmt(cx)},{fmt(cy - s * 0.42)} "
            f"C{fmt(cx + s * 1.05)},{fmt(cy - s * 0.95)} {fmt(cx + s * 1.25)},{fmt(cy + s * 0.05)} {fmt(cx)},{fmt(cy + s * 0.9)}Z")


_uid = [0]


def uid(prefix="g"):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


def soft_shadow_filter(fid, blur=6, dy=4, opacity=0.18, color="#2e3a46"):
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="170%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{color}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def linear(gid, c1, c2, vertical=True, stops=None):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    body = stops or [(0, c1), (1, c2)]
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in body)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(gid, c1, c2, o1=1.0, o2=0.0):
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{c1}" stop-opacity="{o1}"/>'
            f'<stop offset="1" stop-color="{c2}" stop-opacity="{o2}"/></radialGradient>')


def svg_doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>")


class Job:
    """One picture to make: its SVG text and the PNG it becomes (path under assets/)."""

    def __init__(self, name, svg, width=None, height=None):
        self.name = name  # e.g. "UI/LogoEN"
        self.svg = svg
        self.width = width
        self.height = height


def render_all(jobs, workers=None):
    """Write every job's SVG into the build folder and rasterise it to assets/<name>.png."""
    def one(job):
        svg_path = os.path.join(SVG_OUT, job.name + ".svg")
        png_path = os.path.join(ASSETS, job.name + ".png")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(job.svg)
        cmd = ["rsvg-convert", "--format=png", "-o", png_path]
        if job.width:
            cmd += ["-w", str(job.width)]
        if job.height:
            cmd += ["-h", str(job.height)]
        subprocess.run(cmd + [svg_path], check=True)
        return png_path

    with ThreadPoolExecutor(max_workers=workers or os.cpu_count()) as pool:
        return list(pool.map(one, jobs))


def clear_folder(folder):
    """Remove the PNGs a generator made before, so renamed pictures leave nothing behind."""
    d = os.path.join(ASSETS, folder)
    if os.path.isdir(d):
        for n in os.listdir(d):
            if n.endswith(".png"):
                os.remove(os.path.join(d, n))


def data_uri(name):
    """A committed picture (path under assets/, no extension) as a data URI for previews."""
    import base64
    with open(os.path.join(ASSETS, name + ".png"), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()
