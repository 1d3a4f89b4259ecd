#!/usr/bin/env python3
"""The desk scene of the next-day transition: night and day backgrounds and every prop.

Writes NextDay/NightImage and NextDay/DayImage (1080x1920), each prop as <name>_night and
<name>_day cropped to its own box, the month pages, the 20 date pages of each half and the
four wall-calendar pages, plus NextDay/Layout.json: where each element sits in the
1080x1920 scene (left, top, width, height in pixels from the top-left corner), so a screen
template can place them. Every prop is drawn once in scene coordinates and toned for night
by svgkit.Palette, which keeps both halves the same room.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402
from story_calendar import DAYS, RED_DAYS, FIRST_WEEKDAY  # noqa: E402

W, H = 1080, 1920
FOLDER = "NextDay"
DESK_TOP = 1050

# Element boxes in scene pixels: (left, top, width, height).
BOXES = {
    "bookshelf": (30, 120, 480, 340),
    "giraffe": (925, 850, 145, 240),
    "spring_couplets": (532, 36, 540, 572),
    "cat": (655, 420, 200, 200),
    "postcard": (430, 505, 175, 150),
    "polaroid": (440, 650, 150, 190),
    "notes": (820, 640, 240, 225),
    "radio": (30, 880, 230, 225),
    "chili01": (255, 800, 140, 300),
    "chili02": (255, 800, 140, 300),
    "chili03": (255, 800, 140, 300),
    "laptop": (580, 850, 360, 300),
    "cup": (925, 1040, 125, 170),
    "coaster": (905, 1170, 150, 50),
    "cellphone": (690, 1160, 180, 80),
    "notebook": (175, 1130, 275, 110),
    "pen": (240, 1140, 230, 80),
    "turtle": (30, 1120, 160, 115),
    "turtle_rolleyes": (30, 1120, 160, 115),
    "sticker01": (100, 1320, 160, 150),
    "sticker02": (820, 1330, 160, 150),
    "chair": (280, 1320, 520, 600),
    "calendar": (100, 480, 330, 420),
    "month": (410, 870, 172, 70),
    "date": (410, 942, 172, 140),
}

FLAG_PROPS = ["postcard", "polaroid", "spring_couplets", "chili01", "chili02", "chili03", "notes",
              "sticker01", "sticker02"]
FIXED_PROPS = ["bookshelf", "cat", "cellphone", "chair", "coaster", "cup", "giraffe", "laptop",
               "notebook", "pen", "radio", "turtle", "turtle_rolleyes"]


# ---------------------------------------------------------------- background

def background(p):
    out, defs = [], []
    wall = k.uid("wall")
    defs.append(k.linear(wall, p("#fdf1e4"), p("#f6e2cf")))
    out.append(k.rect(0, 0, W, DESK_TOP, f"url(#{wall})"))
    # soft vertical wallpaper stripes
    for x in range(0, W, 90):
        out.append(k.rect(x + 30, 0, 30, DESK_TOP, p("#f9e9d8"), opacity=0.55))
    # skirting line behind the desk
    out.append(k.rect(0, DESK_TOP - 40, W, 40, p("#ecd3bb")))
    # window
    wx, wy, ww, wh = 600, 120, 400, 480
    sky = k.uid("sky")
    if p.is_night:
        defs.append(k.linear(sky, "#1d2550", "#3a4a86"))
    else:
        defs.append(k.linear(sky, "#9fd3ee", "#dff1fa"))
    out.append(k.rect(wx - 18, wy - 18, ww + 36, wh + 36, p("#ffffff"), rx=14))
    out.append(k.rect(wx, wy, ww, wh, f"url(#{sky})", rx=6))
    if p.is_night:
        out.append(k.circle(wx + 300, wy + 110, 48, "#fff4cf"))
        out.append(k.circle(wx + 322, wy + 96, 44, "#2a356a"))  # crescent bite
        for sx, sy, r in [(60, 60, 5), (140, 150, 3.5), (210, 70, 4), (90, 260, 3), (360, 240, 4),
                          (250, 330, 3), (50, 400, 4), (330, 420, 3.5), (170, 390, 3)]:
            out.append(k.star(wx + sx, wy + sy, r * 2, r * 0.8, "#fff6d8"))
        # city silhouettes with lit windows
        out.append(k.path(f"M{wx},{wy + wh} L{wx},{wy + 380} L{wx + 70},{wy + 380} L{wx + 70},{wy + 340} "
                          f"L{wx + 150},{wy + 340} L{wx + 150},{wy + 400} L{wx + 230},{wy + 400} L{wx + 230},{wy + 310} "
                          f"L{wx + 300},{wy + 310} L{wx + 300},{wy + 370} L{wx + ww},{wy + 370} L{wx + ww},{wy + wh}Z",
                          "#222a52"))
        for lx, ly in [(20, 400), (100, 360), (110, 420), (250, 330), (270, 380), (330, 390), (360, 420)]:
            out.append(k.rect(wx + lx, wy + ly, 14, 16, "#f7d580", rx=2))
    else:
        out.append(k.circle(wx + 310, wy + 110, 52, "#fff1b8"))
        out.append(k.circle(wx + 310, wy + 110, 74, "#fff1b8", opacity=0.35))
        for cx, cy, s in [(110, 170, 1.0), (260, 260, 0.75)]:
            out.append(cloud(wx + cx, wy + cy, s, "#ffffff"))
        out.append(k.path(f"M{wx},{wy + wh} L{wx},{wy + 380} L{wx + 70},{wy + 380} L{wx + 70},{wy + 340} "
                          f"L{wx + 150},{wy + 340} L{wx + 150},{wy + 400} L{wx + 230},{wy + 400} L{wx + 230},{wy + 310} "
                          f"L{wx + 300},{wy + 310} L{wx + 300},{wy + 370} L{wx + ww},{wy + 370} L{wx + ww},{wy + wh}Z",
                          "#bcd9e8"))
    # window bars and sill
    out.append(k.rect(wx + ww / 2 - 7, wy, 14, wh, p("#ffffff")))
    out.append(k.rect(wx, wy + wh / 2 - 7, ww, 14, p("#ffffff")))
    out.append(k.rect(wx - 40, wy + wh + 8, ww + 80, 30, p("#fbfbfb"), rx=8))
    out.append(k.rect(wx - 40, wy + wh + 30, ww + 80, 10, p("#e8d8c8"), rx=4))
    # curtains
    for side in (-1, 1):
        cx = wx - 55 if side < 0 else wx + ww + 10
        out.append(k.path(f"M{cx},{wy - 40} h45 c-10,160 20,330 0,520 h-45 c12,-180 -10,-360 0,-520Z", p(k.BLUSH)))
        out.append(k.path(f"M{cx + 28},{wy - 40} h17 c-10,160 20,330 0,520 h-17 c12,-180 -10,-360 0,-520Z", p(k.shade(k.BLUSH, 0.06))))
    out.append(k.rect(wx - 80, wy - 52, ww + 160, 14, p("#c9a27e"), rx=7))
    # a string of fairy lights over the shelf, lit at night
    pts = [(0, 60), (90, 95), (180, 70), (270, 100), (360, 72), (450, 98), (540, 66)]
    d = "M0,60 " + " ".join(f"Q{(x0 + x1) / 2},{max(y0, y1) + 22} {x1},{y1}" for (x0, y0), (x1, y1) in zip(pts, pts[1:]))
    out.append(k.path(d, "none", stroke=p("#8d7460"), stroke_width=3))
    bulbs = [k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.ROSE]
    for i in range(1, 24):
        t = i / 24
        seg = min(int(t * 6), 5)
        (x0, y0), (x1, y1) = pts[seg], pts[seg + 1]
        u = t * 6 - seg
        cx, cy = (x0 + x1) / 2, max(y0, y1) + 22
        bx = (1 - u) ** 2 * x0 + 2 * (1 - u) * u * cx + u * u * x1
        by = (1 - u) ** 2 * y0 + 2 * (1 - u) * u * cy + u * u * y1
        c = bulbs[i % len(bulbs)]
        if p.is_night:
            out.append(k.circle(bx, by + 10, 20, c, opacity=0.28))
            out.append(k.ellipse(bx, by + 10, 6, 9, k.light(c, 0.12)))
        else:
            out.append(k.ellipse(bx, by + 10, 6, 9, c))
    # the nail of the wall calendar
    out.append(k.circle(265, 492, 7, p("#8d7460")))
    # light on the wall: sunbeams by day, a lamp's warm pool at night
    if not p.is_night:
        out.append(k.polygon([(600, 600), (1000, 600), (760, 1050), (300, 1050)], "#fff8dd", opacity=0.45))
    else:
        glow = k.uid("glow")
        defs.append(k.radial(glow, "#ffd58a", "#ffd58a", 0.42, 0.0))
        out.append(k.ellipse(640, 980, 560, 420, f"url(#{glow})"))
        moon = k.uid("moon")
        defs.append(k.radial(moon, "#b9c8ff", "#b9c8ff", 0.25, 0.0))
        out.append(k.ellipse(800, 700, 380, 260, f"url(#{moon})"))
    # the desk
    top = k.uid("top")
    defs.append(k.linear(top, p("#e6b988"), p("#d7a474")))
    out.append(k.rect(0, DESK_TOP, W, 200, f"url(#{top})"))
    out.append(k.rect(0, DESK_TOP, W, 8, p("#f0cfa6")))
    out.append(k.rect(0, DESK_TOP + 200, W, 36, p("#c48f5f")))
    out.append(k.rect(0, DESK_TOP + 236, W, H - DESK_TOP - 236, p("#d8a676")))
    out.append(k.rect(330, DESK_TOP + 236, 420, H - DESK_TOP - 236, p("#9a6e4a")))
    out.append(k.rect(330, DESK_TOP + 236, 420, 40, p("#8a6142"), opacity=0.6))
    for x0 in (40, 760):
        for i, (y0, hh) in enumerate([(1310, 190), (1520, 190), (1730, 190)]):
            out.append(k.rect(x0, y0, 280, hh - 14, p("#e2b384"), rx=14))
            out.append(k.rect(x0, y0 + hh - 30, 280, 16, p("#c9955f"), rx=8, opacity=0.6))
            out.append(k.rect(x0 + 105, y0 + 70, 70, 16, p("#8d6646"), rx=8))
    # the stand of the tear-off calendar (its pages are elements)
    bx, by = 400, 860
    out.append(k.rect(bx, by, 192, 235, p("#ffffff"), rx=16))
    out.append(k.rect(bx, by + 215, 192, 20, p("#dfe3e8"), rx=8))
    out.append(k.rect(bx + 6, by + 6, 180, 214, p("#f1f3f6"), rx=12))
    for rx_ in (bx + 50, bx + 142):
        out.append(k.rect(rx_ - 6, by - 14, 12, 30, p("#9aa5b1"), rx=6))
    # night vignette
    if p.is_night:
        vig = k.uid("vig")
        defs.append(f'<radialGradient id="{vig}" cx="0.55" cy="0.5" r="0.75">'
                    f'<stop offset="0.55" stop-color="#10163a" stop-opacity="0"/>'
                    f'<stop offset="1" stop-color="#10163a" stop-opacity="0.45"/></radialGradient>')
        out.append(k.rect(0, 0, W, H, f"url(#{vig})"))
    return out, defs


def cloud(cx, cy, s, fill):
    return k.group([k.ellipse(cx, cy, 70 * s, 30 * s, fill), k.circle(cx - 25 * s, cy - 18 * s, 30 * s, fill),
                    k.circle(cx + 20 * s, cy - 25 * s, 38 * s, fill)])


# ---------------------------------------------------------------- props

def bookshelf(p):
    o = [k.rect(40, 420, 460, 26, p("#c48f5f"), rx=6), k.rect(40, 440, 460, 10, p("#a97648"), rx=4),
         k.rect(40, 250, 460, 22, p("#c48f5f"), rx=6), k.rect(40, 268, 460, 8, p("#a97648"), rx=4)]
    x = 60
    colors = [k.ACCENT_LIGHT, k.CORAL, k.BUTTER, k.SAGE, k.LILAC, k.ROSE, k.SKY, k.PEACH]
    for i, (w, h) in enumerate([(34, 120), (28, 104), (40, 126), (30, 96), (36, 116), (26, 108)]):
        c = colors[i % len(colors)]
        o.append(k.rect(x, 250 - h, w, h, p(c), rx=4))
        o.append(k.rect(x + w - 9, 250 - h, 9, h, p(k.shade(c, 0.08)), rx=3))
        o.append(k.rect(x + 6, 250 - h + 16, w - 12, 6, p("#ffffff"), opacity=0.6))
        x += w + 4
    # a leaning book and a small potted succulent
    o.append(k.group([k.rect(0, 0, 30, 110, p(k.SKY), rx=4)], transform=f"translate({x + 24},140) rotate(18)"))
    o.append(k.rect(400, 195, 70, 55, p("#f3d1b4"), rx=10))
    for a in (-30, 0, 30):
        o.append(k.ellipse(435, 175, 14, 34, p(k.SAGE), transform=f"rotate({a} 435 195)"))
    # lower shelf: a photo frame, a jar and a row of small books
    o.append(k.rect(70, 330, 90, 90, p("#ffffff"), rx=8))
    o.append(k.rect(80, 340, 70, 70, p(k.SKY), rx=4))
    o.append(k.path("M80,410 l25,-30 l18,18 l12,-10 l15,22Z", p(k.SAGE)))
    o.append(k.rect(190, 340, 60, 80, p("#e9f3f7"), rx=14, opacity=0.95))
    o.append(k.rect(190, 332, 60, 14, p("#c9955f"), rx=6))
    for i in range(5):
        o.append(k.circle(205 + (i % 3) * 15, 400 - (i // 3) * 18, 8, p([k.CORAL, k.HONEY, k.ROSE][i % 3])))
    x = 290
    for i, (w, h) in enumerate([(30, 96), (26, 84), (34, 100), (28, 90), (30, 80)]):
        c = colors[(i + 3) % len(colors)]
        o.append(k.rect(x, 420 - h, w, h, p(c), rx=4))
        o.append(k.rect(x + w - 8, 420 - h, 8, h, p(k.shade(c, 0.08)), rx=3))
        x += w + 4
    return o


def giraffe(p):
    body = p("#f6c65b")
    spot = p("#d9963e")
    o = [k.ellipse(997, 1078, 62, 10, p("#b98452"), opacity=0.45)]
    o.append(k.rect(957, 1010, 80, 66, body, rx=30))
    for lx in (963, 1012):
        o.append(k.rect(lx, 1050, 20, 34, body, rx=9))
        o.append(k.rect(lx, 1074, 20, 10, p("#a8713c"), rx=4))
    o.append(k.path("M1000,1025 C1000,960 985,935 990,900 L1020,900 C1022,940 1030,965 1030,1025Z", body))
    o.append(k.ellipse(1013, 892, 34, 26, body))
    o.append(k.ellipse(1038, 900, 18, 14, p("#f8dca0")))
    o.append(k.circle(1008, 884, 5, p(k.INK)))
    o.append(k.circle(1010, 882, 1.6, p("#ffffff")))
    for hx in (996, 1016):
        o.append(k.rect(hx, 858, 6, 16, spot, rx=3))
        o.append(k.circle(hx + 3, 857, 6, p("#a8713c")))
    o.append(k.ellipse(984, 880, 12, 7, body, transform="rotate(-30 984 880)"))
    for sx, sy, r in [(975, 1030, 9), (1010, 1040, 8), (995, 1060, 6), (1022, 1020, 6), (1006, 960, 6), (1016, 930, 5), (1000, 990, 5)]:
        o.append(k.circle(sx, sy, r, spot))
    o.append(k.circle(1022, 896, 6, p(k.ROSE), opacity=0.5))
    return o


def spring_couplets(p):
    red, gold = p("#e0504c"), p("#f7cd5d")
    o = []
    for x0 in (540, 1012):
        o.append(k.rect(x0, 150, 52, 440, red, rx=4))
        o.append(k.rect(x0 + 40, 150, 12, 440, p("#c84340"), rx=3))
        for i in range(6):
            cy = 190 + i * 70
            o.append(k.rect(x0 + 12, cy - 14, 28, 28, gold, rx=3, transform=f"rotate(45 {x0 + 26} {cy})", opacity=0.9))
    o.append(k.rect(660, 44, 280, 60, red, rx=4))
    o.append(k.rect(660, 92, 280, 12, p("#c84340"), rx=3))
    for i in range(4):
        cx = 700 + i * 67
        o.append(k.circle(cx, 74, 17, gold, opacity=0.9))
    # a fu diamond on the window glass
    o.append(k.rect(760, 320, 80, 80, red, rx=6, transform="rotate(45 800 360)"))
    o.append(k.rect(778, 338, 44, 44, gold, rx=4, transform="rotate(45 800 360)", opacity=0.85))
    return o


def cat(p):
    fur, dark = p("#f2a86b"), p("#d88447")
    o = [k.path("M700,612 C690,540 700,500 745,495 C790,490 805,540 800,612Z", fur)]
    o.append(k.path("M760,612 C770,560 790,545 800,612Z", dark, opacity=0.5))
    o.append(k.path("M798,606 C840,600 850,570 835,548", "none", stroke=fur, stroke_width=16, stroke_linecap="round"))
    o.append(k.circle(740, 490, 42, fur))
    o.append(k.polygon([(706, 470), (712, 430), (735, 455)], fur))
    o.append(k.polygon([(774, 470), (768, 430), (745, 455)], fur))
    o.append(k.polygon([(712, 462), (715, 442), (728, 456)], p(k.ROSE)))
    o.append(k.polygon([(768, 462), (765, 442), (752, 456)], p(k.ROSE)))
    for sx in (724, 756):  # closed, content eyes
        o.append(k.path(f"M{sx - 9},{492} q9,8 18,0", "none", stroke=p(k.INK), stroke_width=3.5, stroke_linecap="round"))
    o.append(k.path("M736,503 l4,4 l4,-4Z", p(k.CORAL)))
    o.append(k.ellipse(740, 520, 16, 9, p("#fbe3cc")))
    for s in (-1, 1):
        o.append(k.line(740 + 18 * s, 506, 740 + 42 * s, 500, p("#ffffff"), 2))
        o.append(k.line(740 + 18 * s, 511, 740 + 42 * s, 513, p("#ffffff"), 2))
    o.append(k.rect(718, 535, 44, 10, p(k.ACCENT_LIGHT), rx=5))
    o.append(k.circle(740, 550, 7, p(k.HONEY)))
    return o


def postcard(p):
    o = [k.rect(440, 520, 155, 108, p("#ffffff"), rx=6)]
    o.append(k.rect(448, 528, 90, 92, p(k.SKY), rx=3))
    o.append(k.path("M448,600 l30,-36 l24,24 l16,-12 l20,24 v20 h-90Z", p(k.SAGE)))
    o.append(k.circle(515, 550, 10, p(k.HONEY)))
    o.append(k.rect(550, 532, 34, 40, p(k.BLUSH), rx=3))
    o.append(k.rect(555, 537, 24, 30, p(k.ROSE), rx=2, opacity=0.7))
    for i in range(3):
        o.append(k.rect(548, 584 + i * 12, 38, 4, p(k.MUTED), rx=2))
    o.append(k.circle(517, 516, 8, p(k.CORAL)))
    return [k.group(o, transform="rotate(-6 517 575)")]


def polaroid(p):
    o = [k.rect(455, 665, 120, 150, p("#ffffff"), rx=6)]
    o.append(k.rect(465, 675, 100, 100, p(k.LAVENDER), rx=2))
    o.append(k.circle(497, 718, 18, p(k.SKIN[0])))
    o.append(k.circle(535, 722, 16, p(k.SKIN[1])))
    o.append(k.path("M470,775 c8,-30 48,-34 54,0Z", p(k.ACCENT_LIGHT)))
    o.append(k.path("M513,775 c6,-28 42,-28 48,0Z", p(k.CORAL)))
    o.append(k.path("M480,712 c2,-18 32,-22 35,-2 c-10,-8 -25,-8 -35,2Z", p("#5a4036")))
    o.append(k.path("M520,712 c4,-14 28,-16 31,0 c-8,-6 -22,-6 -31,0Z", p("#b56b45")))
    o.append(k.path(k.heart_path(515, 795, 7), p(k.ROSE)))
    o.append(k.rect(497, 655, 36, 16, p(k.BUTTER), opacity=0.85, transform="rotate(-8 515 663)"))
    return [k.group(o, transform="rotate(5 515 740)")]


def notes(p):
    o = []
    for (x, y, c, a) in [(830, 655, k.BUTTER, -4), (930, 670, k.MINT, 5), (870, 760, k.BLUSH, -2)]:
        n = [k.rect(x, y, 100, 92, p(c), rx=4), k.path(f"M{x},{y + 92} l0,-18 l18,18Z", p(k.shade(c, 0.1)))]
        for i in range(3):
            n.append(k.rect(x + 14, y + 22 + i * 18, 70 - i * 14, 6, p(k.shade(c, 0.3)), rx=3, opacity=0.7))
        n.append(k.circle(x + 50, y + 4, 7, p(k.CORAL if c != k.BLUSH else k.ACCENT_LIGHT)))
        o.append(k.group(n, transform=f"rotate({a} {x + 50} {y + 46})"))
    return o


def radio(p):
    body, dark = p(k.CORAL), p(k.shade(k.CORAL, 0.12))
    o = [k.ellipse(145, 1088, 105, 10, p("#b98452"), opacity=0.45)]
    o.append(k.line(80, 960, 55, 895, p(k.MUTED), 5))
    o.append(k.circle(55, 895, 6, p(k.MUTED)))
    o.append(k.rect(40, 950, 210, 135, body, rx=26))
    o.append(k.rect(40, 1050, 210, 35, dark, rx=18, opacity=0.7))
    o.append(k.circle(100, 1012, 42, p("#fbe2d8")))
    for r in (32, 20, 8):
        o.append(k.circle(100, 1012, r, "none", stroke=p(k.shade(k.CORAL, 0.05)), stroke_width=4))
    o.append(k.rect(158, 975, 72, 32, p("#fff6ef"), rx=8))
    o.append(k.rect(190, 979, 4, 24, p(k.RED)))
    o.append(k.circle(176, 1040, 13, p("#fff6ef")))
    o.append(k.circle(213, 1040, 13, p("#fff6ef")))
    o.append(k.rect(60, 1080, 26, 12, p("#8d6646"), rx=4))
    o.append(k.rect(204, 1080, 26, 12, p("#8d6646"), rx=4))
    return o


def chili(stage):
    def draw(p):
        pot, rim = p("#e58e6b"), p("#cf7655")
        leaf, leaf_d = p("#7cc48f"), p("#5aa873")
        o = [k.ellipse(325, 1093, 62, 9, p("#b98452"), opacity=0.45)]
        stem_top = {3: 960, 2: 900, 1: 850}[stage]
        o.append(k.path(f"M323,1000 C320,{stem_top + 60} 330,{stem_top + 30} 326,{stem_top}", "none",
                        stroke=leaf_d, stroke_width=7, stroke_linecap="round"))
        leaves = {3: [(300, 975, -35), (350, 968, 35)],
                  2: [(300, 975, -35), (352, 960, 35), (298, 930, -40), (350, 915, 40)],
                  1: [(300, 975, -35), (352, 960, 35), (298, 925, -40), (352, 905, 40), (310, 875, -30), (345, 862, 30)]}[stage]
        for lx, ly, a in leaves:
            o.append(k.ellipse(lx, ly, 26, 11, leaf, transform=f"rotate({a} {lx} {ly})"))
            o.append(k.ellipse(lx + 3, ly + 2, 18, 5, leaf_d, opacity=0.45, transform=f"rotate({a} {lx} {ly})"))
        if stage == 2:
            o.append(k.circle(318, 945, 7, p("#ffffff")))
            o.append(k.circle(318, 945, 3, p(k.HONEY)))
        if stage == 1:
            for cx, cy, a, c in [(312, 945, 15, "#e84a3f"), (345, 935, -12, "#f0643c"), (326, 905, 8, "#e84a3f"),
                                 (300, 900, 18, "#7cc48f")]:
                o.append(k.path(f"M{cx},{cy} c9,2 10,18 2,40 c-3,8 -7,8 -8,0 c-3,-15 -6,-32 6,-40Z", p(c),
                                transform=f"rotate({a} {cx} {cy})"))
                o.append(k.rect(cx - 3, cy - 8, 6, 10, leaf_d, rx=3, transform=f"rotate({a} {cx} {cy})"))
        o.append(k.path("M275,1000 L375,1000 L362,1090 L288,1090Z", pot))
        o.append(k.rect(268, 990, 114, 26, rim, rx=8))
        o.append(k.path("M330,1016 L370,1016 L360,1090 L340,1090Z", p(k.shade("#e58e6b", 0.06)), opacity=0.6))
        o.append(k.ellipse(325, 993, 50, 7, p("#7a5238")))
        return o
    return draw


def laptop(p):
    o = [k.ellipse(762, 1132, 175, 12, p("#b98452"), opacity=0.45)]
    o.append(k.rect(612, 858, 300, 230, p("#c3ccd6"), rx=18))
    if p.is_night:
        scr = k.uid("scr")
        o.insert(0, f'<defs>{k.linear(scr, "#bfe6f5", "#8ac6e2")}</defs>')
        o.append(k.rect(628, 874, 268, 198, f"url(#{scr})", rx=8))
        glow = k.uid("lg")
        o.insert(0, f'<defs>{k.radial(glow, "#bfe6f5", "#bfe6f5", 0.5, 0)}</defs>')
        o.append(k.ellipse(762, 975, 165, 120, f"url(#{glow})"))
        screen_items = p.glow
    else:
        o.append(k.rect(628, 874, 268, 198, p("#eef7fb"), rx=8))
        screen_items = p
    o.append(k.rect(648, 894, 90, 14, screen_items(k.ACCENT), rx=7))
    for i in range(4):
        o.append(k.rect(648, 924 + i * 26, 120 + (i % 2) * 60, 10, screen_items("#ffffff" if p.is_night else k.LINE), rx=5))
    o.append(k.rect(800, 920, 76, 96, screen_items(k.PEACH), rx=10))
    o.append(k.path(k.heart_path(838, 966, 14), screen_items(k.ROSE)))
    o.append(k.path("M590,1088 L934,1088 L920,1124 Q918,1132 908,1132 L616,1132 Q606,1132 604,1124Z", p("#dfe5eb")))
    o.append(k.rect(720, 1092, 84, 8, p("#b7c1cc"), rx=4))
    o.append(k.circle(665, 866, 9, p(k.ACCENT_LIGHT)))
    o.append(k.circle(665, 866, 4, p("#ffffff")))
    return o


def cup(p):
    body = p("#ffffff")
    o = [k.path("M938,1098 L1018,1098 L1010,1190 Q1008,1200 996,1200 L960,1200 Q948,1200 946,1190Z", body)]
    o.append(k.path("M985,1098 L1018,1098 L1010,1190 Q1008,1200 996,1200 L985,1200Z", p("#eef1f5")))
    o.append(k.path("M1016,1120 c30,0 30,50 -4,52", "none", stroke=body, stroke_width=10, stroke_linecap="round"))
    o.append(k.ellipse(978, 1100, 40, 8, p("#8a5a3c")))
    o.append(k.path(k.heart_path(976, 1150, 12), p(k.ROSE)))
    for sx in (962, 990):
        o.append(k.path(f"M{sx},1088 c-10,-12 10,-20 0,-34", "none", stroke=p("#ffffff"), stroke_width=5,
                        stroke_linecap="round", opacity=0.7))
    return o


def coaster(p):
    return [k.ellipse(980, 1198, 70, 16, p(k.SAGE)), k.ellipse(980, 1194, 64, 13, p(k.MINT)),
            k.ellipse(980, 1194, 44, 8, "none", stroke=p("#ffffff"), stroke_width=3, opacity=0.7)]


def cellphone(p):
    o = [k.group([k.rect(0, 0, 140, 62, p(k.INK_SOFT), rx=14), k.rect(6, 6, 128, 50, p(k.ACCENT_LIGHT) if not p.is_night else "#9fd8ef", rx=10),
                  k.circle(114, 31, 9, p("#ffffff"), opacity=0.8), k.rect(18, 18, 54, 8, p("#ffffff"), rx=4, opacity=0.8),
                  k.rect(18, 34, 36, 8, p("#ffffff"), rx=4, opacity=0.6)],
                 transform="translate(708,1172) rotate(-4)")]
    return o


def notebook(p):
    o = [k.group([k.rect(0, 0, 250, 88, p(k.LAVENDER), rx=10), k.rect(0, 74, 250, 14, p(k.LILAC), rx=6),
                  k.rect(18, 0, 14, 88, p(k.LILAC)), k.rect(110, 22, 100, 30, p("#ffffff"), rx=6, opacity=0.85),
                  k.rect(122, 32, 76, 6, p(k.MUTED), rx=3), k.rect(122, 42, 50, 4, p(k.LINE), rx=2)],
                 transform="translate(185,1140) rotate(2)")]
    return o


def pen(p):
    return [k.group([k.rect(0, 0, 200, 16, p(k.ACCENT), rx=8), k.rect(150, 0, 50, 16, p(k.shade(k.ACCENT, 0.05)), rx=8),
                     k.polygon([(200, 2), (222, 8), (200, 14)], p("#f3d1b4")), k.rect(20, -4, 60, 6, p("#c3ccd6"), rx=3)],
                    transform="translate(245,1190) rotate(-12)")]


def turtle(rolleyes):
    def draw(p):
        shell, shell_d, skin = p(k.SAGE), p(k.shade(k.SAGE, 0.1)), p("#b9e3c6")
        o = [k.ellipse(110, 1226, 70, 8, p("#b98452"), opacity=0.4)]
        for fx in (62, 140):
            o.append(k.ellipse(fx, 1215, 16, 10, skin))
        o.append(k.circle(165, 1185, 24, skin))
        o.append(k.path("M50,1215 C50,1150 165,1140 165,1215Z", shell))
        for hx, hy in [(85, 1180), (118, 1172), (100, 1200), (135, 1198), (68, 1202)]:
            o.append(k.circle(hx, hy, 11, shell_d, opacity=0.8))
        o.append(k.rect(45, 1208, 125, 12, p(k.shade(k.SAGE, 0.18)), rx=6))
        if rolleyes:
            o.append(k.circle(170, 1178, 8, p("#ffffff")))
            o.append(k.circle(171, 1172, 4, p(k.INK)))
            o.append(k.path("M158,1196 h14", "none", stroke=p(k.INK), stroke_width=3, stroke_linecap="round"))
            o.append(k.path("M160,1166 l16,-4", "none", stroke=p(k.INK), stroke_width=3, stroke_linecap="round"))
        else:
            o.append(k.circle(172, 1180, 5, p(k.INK)))
            o.append(k.circle(173, 1178, 1.8, p("#ffffff")))
            o.append(k.path("M160,1194 q6,6 14,0", "none", stroke=p(k.INK), stroke_width=3, stroke_linecap="round"))
            o.append(k.circle(180, 1192, 5, p(k.ROSE), opacity=0.5))
        return o
    return draw


def sticker01(p):
    o = [k.circle(180, 1395, 62, p("#ffffff")), k.circle(180, 1395, 54, p(k.BUTTER))]
    o.append(k.star(180, 1395, 38, 17, p(k.HONEY)))
    o.append(k.circle(168, 1390, 4, p(k.INK)))
    o.append(k.circle(192, 1390, 4, p(k.INK)))
    o.append(k.path("M172,1402 q8,7 16,0", "none", stroke=p(k.INK), stroke_width=3, stroke_linecap="round"))
    return o


def sticker02(p):
    o = [k.rect(838, 1345, 125, 118, p("#ffffff"), rx=30, transform="rotate(8 900 1404)")]
    o.append(k.path(k.heart_path(900, 1404, 44), p(k.ROSE), transform="rotate(8 900 1404)"))
    o.append(k.path(k.heart_path(888, 1392, 12), p("#ffffff"), opacity=0.5, transform="rotate(8 900 1404)"))
    return o


def chair(p):
    seat, back, dark = p(k.ACCENT_LIGHT), p("#6fb0d1"), p("#4d8fb2")
    o = [k.rect(350, 1760, 380, 70, dark, rx=30)]
    o.append(k.rect(520, 1820, 40, 100, p("#7c8a98")))
    o.append(k.path("M330,1420 Q330,1340 420,1335 L660,1335 Q750,1340 750,1420 L735,1690 Q730,1740 680,1745 L400,1745 Q350,1740 345,1690Z", back))
    o.append(k.path("M610,1335 L660,1335 Q750,1340 750,1420 L735,1690 Q730,1740 680,1745 L640,1745Z", dark, opacity=0.35))
    o.append(k.rect(390, 1400, 300, 8, p("#ffffff"), rx=4, opacity=0.3))
    o.append(k.rect(300, 1700, 480, 90, seat, rx=40))
    return o


def wall_calendar(page):
    """Wall-calendar pages: one picture per stretch of days over a month grid with that week marked."""
    def draw(p):
        x, y, w, h = 110, 500, 310, 390
        o = [k.line(265, 492, 160, 520, p("#8d7460"), 3), k.line(265, 492, 370, 520, p("#8d7460"), 3)]
        o.append(k.rect(x, y + 10, w, h, p("#ffffff"), rx=10))
        o.append(k.rect(x, y + h - 4, w, 14, p("#e8e2dc"), rx=6))
        for i in range(9):
            o.append(k.rect(x + 20 + i * 32, y + 4, 8, 22, p("#9aa5b1"), rx=4))
        art_y, art_h = y + 34, 150
        ox = x + 14
        aw = w - 28
        sky_c = [k.SKY, k.LAVENDER, k.PEACH, k.BLUSH][page - 1]
        o.append(k.rect(ox, art_y, aw, art_h, p(sky_c), rx=6))
        if page == 1:  # snowy pines
            for tx, s in [(ox + 60, 1.0), (ox + 140, 1.3), (ox + 220, 0.9)]:
                o.append(k.polygon([(tx, art_y + art_h - 120 * s), (tx - 40 * s, art_y + art_h - 20), (tx + 40 * s, art_y + art_h - 20)], p(k.SAGE)))
                o.append(k.polygon([(tx, art_y + art_h - 120 * s), (tx - 16 * s, art_y + art_h - 80 * s), (tx + 16 * s, art_y + art_h - 80 * s)], p("#ffffff")))
            o.append(k.rect(ox, art_y + art_h - 26, aw, 26, p("#ffffff"), rx=6))
            for sx, sy in [(30, 30), (120, 20), (200, 50), (250, 25), (80, 70)]:
                o.append(k.circle(ox + sx, art_y + sy, 4, p("#ffffff")))
        elif page == 2:  # fireworks over the new year
            for fx, fy, c in [(ox + 80, art_y + 60, k.CORAL), (ox + 190, art_y + 50, k.HONEY), (ox + 140, art_y + 110, k.ACCENT_LIGHT)]:
                for a in range(0, 360, 30):
                    r = math.radians(a)
                    o.append(k.line(fx + 10 * math.cos(r), fy + 10 * math.sin(r), fx + 34 * math.cos(r), fy + 34 * math.sin(r), p(c), 4))
            o.append(k.rect(ox, art_y + art_h - 30, aw, 30, p(k.LILAC), rx=6))
        elif page == 3:  # sunrise over hills
            o.append(k.circle(ox + aw / 2, art_y + 110, 40, p(k.HONEY)))
            o.append(k.path(f"M{ox},{art_y + art_h} L{ox},{art_y + 120} Q{ox + 70},{art_y + 80} {ox + 140},{art_y + 125} "
                            f"Q{ox + 210},{art_y + 90} {ox + aw},{art_y + 115} L{ox + aw},{art_y + art_h}Z", p(k.CORAL)))
            o.append(k.path(f"M{ox},{art_y + art_h} L{ox},{art_y + 145} Q{ox + 120},{art_y + 120} {ox + aw},{art_y + 150} "
                            f"L{ox + aw},{art_y + art_h}Z", p(k.shade(k.CORAL, 0.08))))
        else:  # plum blossoms
            o.append(k.path(f"M{ox + 10},{art_y + 150} C{ox + 90},{art_y + 120} {ox + 120},{art_y + 70} {ox + 200},{art_y + 40}",
                            "none", stroke=p("#8d6646"), stroke_width=7, stroke_linecap="round"))
            o.append(k.path(f"M{ox + 110},{art_y + 100} C{ox + 150},{art_y + 110} {ox + 200},{art_y + 130} {ox + 250},{art_y + 120}",
                            "none", stroke=p("#8d6646"), stroke_width=5, stroke_linecap="round"))
            for bx, by in [(60, 128), (130, 80), (200, 42), (170, 118), (240, 120), (95, 110)]:
                for a in range(0, 360, 72):
                    r = math.radians(a)
                    o.append(k.circle(ox + bx + 9 * math.cos(r), art_y + by + 9 * math.sin(r), 8, p(k.ROSE)))
                o.append(k.circle(ox + bx, art_y + by, 5, p(k.HONEY)))
        # the month grid: December for page 1, January for the others; the stretch of days marked
        month = 12 if page == 1 else 1
        first = {1: 1, 2: 5, 3: 11, 4: 16}[page]
        last = {1: 4, 2: 10, 3: 15, 4: 20}[page]
        marked = {DAYS[d][1] for d in range(first, last + 1) if DAYS[d][0] == month}
        red = {DAYS[d][1] for d in RED_DAYS if DAYS[d][0] == month}
        first_weekday = (FIRST_WEEKDAY - (DAYS[1][1] - 1)) % 7 if month == 12 else \
            (FIRST_WEEKDAY + (31 - DAYS[1][1] + 1)) % 7
        gx, gy = ox + 4, art_y + art_h + 18
        cw, ch = (aw - 8) / 7, 25
        o.append(k.text(x + w / 2, gy + 6, str(month), 22, p(k.INK), weight="bold"))
        for d in range(1, 32):
            idx = first_weekday + d - 1
            col, row = idx % 7, idx // 7
            cx, cy = gx + col * cw + cw / 2, gy + 30 + row * ch
            if d in marked:
                o.append(k.rect(cx - cw / 2 + 2, cy - 12, cw - 4, 22, p(k.ACCENT_PALE), rx=6))
            color = k.RED if (d in red or col == 6) else k.INK_SOFT
            o.append(k.text(cx, cy + 5, str(d), 14, p(color), weight="bold" if d in marked else "normal"))
        return o
    return draw


def month_page(month, red):
    def draw(p):
        x, y, w, h = 410, 870, 172, 70
        band = k.RED if red else k.ACCENT
        o = [k.rect(x, y, w, h, p(band), rx=12), k.rect(x, y + h - 14, w, 14, p(band))]
        o.append(k.rect(x, y + h - 8, w, 8, p(k.shade(band, 0.08))))
        o.append(k.text(x + 64, y + 50, str(month), 40, p("#ffffff"), weight="bold"))
        icon_x, icon_y = x + 130, y + 35
        if month == 12:
            for a in range(0, 180, 60):
                r = math.radians(a)
                o.append(k.line(icon_x - 15 * math.cos(r), icon_y - 15 * math.sin(r), icon_x + 15 * math.cos(r),
                                icon_y + 15 * math.sin(r), p("#ffffff"), 4))
            o.append(k.circle(icon_x, icon_y, 4, p("#ffffff")))
        else:
            for a in range(0, 360, 72):
                r = math.radians(a - 90)
                o.append(k.circle(icon_x + 9 * math.cos(r), icon_y + 9 * math.sin(r), 8, p("#ffffff")))
            o.append(k.circle(icon_x, icon_y, 5, p(k.HONEY)))
        return o
    return draw


def date_page(day):
    def draw(p):
        x, y, w, h = 410, 942, 172, 140
        month, date = DAYS[day]
        red = day in RED_DAYS
        o = [k.rect(x, y, w, h, p("#ffffff"), rx=6), k.rect(x, y + h - 10, w, 10, p("#eef1f5"), rx=4)]
        for i in range(12):
            o.append(k.circle(x + 10 + i * 14.2, y + 6, 2.2, p(k.LINE)))
        o.append(k.text(x + w / 2, y + 104, str(date), 84, p(k.RED if red else k.INK), weight="bold"))
        weekday = (FIRST_WEEKDAY + day - 1) % 7
        for i in range(7):
            c = (k.RED if red else k.ACCENT) if i == weekday else k.LINE
            o.append(k.circle(x + 44 + i * 14, y + 124, 4, p(c)))
        return o
    return draw


# ---------------------------------------------------------------- assembly

PROPS = {
    "bookshelf": bookshelf, "giraffe": giraffe, "spring_couplets": spring_couplets, "cat": cat,
    "postcard": postcard, "polaroid": polaroid, "notes": notes, "radio": radio,
    "chili01": chili(1), "chili02": chili(2), "chili03": chili(3), "laptop": laptop, "cup": cup,
    "coaster": coaster, "cellphone": cellphone, "notebook": notebook, "pen": pen,
    "turtle": turtle(False), "turtle_rolleyes": turtle(True), "sticker01": sticker01,
    "sticker02": sticker02, "chair": chair,
}


def elements():
    """(element name, box key, drawing function) for every prop and page, both halves."""
    out = []
    for name, fn in PROPS.items():
        out.append((name, name, fn))
    for i in range(1, 5):
        out.append((f"calendar{i:02d}", "calendar", wall_calendar(i)))
    return out


def cropped(box, body, defs=""):
    x, y, w, h = box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
            + (f"<defs>{defs}</defs>" if defs else "") + "".join(body) + "</svg>")


def main():
    k.clear_folder(FOLDER)
    jobs, layout = [], {"size": [W, H], "elements": {}}
    for half in ("night", "day"):
        p = k.Palette(is_night=(half == "night"))
        bg, defs = background(p)
        name = "NightImage" if half == "night" else "DayImage"
        jobs.append(k.Job(f"{FOLDER}/{name}", k.svg_doc(W, H, "".join(bg), "".join(defs))))
        layout["elements"][name] = [0, 0, W, H]
        for elem, box_key, fn in elements():
            full = f"{elem}_{half}"
            jobs.append(k.Job(f"{FOLDER}/{full}", cropped(BOXES[box_key], fn(p))))
            layout["elements"][full] = list(BOXES[box_key])
        for month in (12, 1):
            for red in (False, True):
                full = f"month_{month}{'_R' if red else ''}_{half}"
                jobs.append(k.Job(f"{FOLDER}/{full}", cropped(BOXES["month"], month_page(month, red)(p))))
                layout["elements"][full] = list(BOXES["month"])
        for day in range(1, 21):
            full = f"date{day:02d}_{half}"
            jobs.append(k.Job(f"{FOLDER}/{full}", cropped(BOXES["date"], date_page(day)(p))))
            layout["elements"][full] = list(BOXES["date"])
    layout["order"] = ["NightImage/DayImage", "bookshelf", "calendar01..04", "spring_couplets", "cat", "postcard",
                       "polaroid", "notes", "giraffe", "radio", "chili01..03", "month_*", "date*", "laptop",
                       "turtle", "turtle_rolleyes", "notebook", "pen", "cellphone", "coaster", "cup",
                       "sticker01", "sticker02", "chair"]
    k.render_all(jobs)
    with open(os.path.join(k.ASSETS, FOLDER, "Layout.json"), "w") as f:
        json.dump(layout, f, indent=1, sort_keys=True)
        f.write("\n")
    with open(os.path.join(k.ASSETS, FOLDER, "Scene.json"), "w") as f:
        json.dump(scene_template(layout["elements"]), f, indent=1)
        f.write("\n")
    preview()


# Drawing order of the scene, back to front; "calendar" stands for its four pages, "month" for
# the month pages and "date" for the date list.
ORDER = ["bookshelf", "calendar", "spring_couplets", "cat", "postcard", "polaroid", "notes", "giraffe", "radio",
         "chili01", "chili02", "chili03", "month", "date", "laptop", "turtle", "turtle_rolleyes", "notebook", "pen",
         "cellphone", "coaster", "cup", "sticker01", "sticker02", "chair"]


def placed(name, box, active=True):
    x, y, w, h = box
    node = {"name": name, "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                   "anchoredPosition": [x, -y], "sizeDelta": [w, h]},
            "components": [{"type": "Image", "image": f"{FOLDER}/{name}"}]}
    if not active:
        node["active"] = False
    return node


def scene_template(elements):
    """NextDay/Scene: the two halves "Night" and "Day" (the night first, so the day covers it),
    each the full picture and its elements named as the transition screen's fields; the date
    pages of a half are the children of its "date_night" / "date_day" node, date 1 first.
    Every element starts shown except turtle_rolleyes and the pages the screen picks."""
    halves = []
    for half, picture in (("night", "NightImage"), ("day", "DayImage")):
        kids = [{"name": picture, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                 "components": [{"type": "Image", "image": f"{FOLDER}/{picture}"}]}]
        for item in ORDER:
            if item == "calendar":
                kids += [placed(f"calendar{i:02d}_{half}", elements[f"calendar{i:02d}_{half}"], i == 1) for i in range(1, 5)]
            elif item == "month":
                for m in ("12", "1"):
                    for red in ("", "_R"):
                        n = f"month_{m}{red}_{half}"
                        kids.append(placed(n, elements[n], n == f"month_12_{half}"))
            elif item == "date":
                kids.append({"name": f"date_{half}", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                             "children": [placed(f"date{d:02d}_{half}", elements[f"date{d:02d}_{half}"], False) for d in range(1, 21)]})
            else:
                n = f"{item}_{half}"
                kids.append(placed(n, elements[n], item != "turtle_rolleyes"))
        halves.append({"name": half.capitalize(), "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": kids})
    return {"name": "Scene", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [W, H]},
            "children": halves}


def preview():
    """Whole-scene previews (build/art-preview/NextDay_{night,day}.png) for reviewing the look."""
    out_dir = os.path.join(k.ROOT, "build", "art-preview")
    os.makedirs(out_dir, exist_ok=True)
    order = ["bookshelf", "calendar02", "spring_couplets", "cat", "postcard", "polaroid", "notes", "giraffe", "radio",
             "chili01", "month_1_R", "date05", "laptop", "turtle", "notebook", "pen", "cellphone", "coaster", "cup",
             "sticker01", "sticker02", "chair"]
    for half in ("night", "day"):
        name = "NightImage" if half == "night" else "DayImage"
        parts = [f'<image x="0" y="0" width="{W}" height="{H}" href="{k.data_uri(f"{FOLDER}/{name}")}"/>']
        for e in order:
            box = BOXES.get(e) or BOXES["calendar" if e.startswith("calendar") else "month" if e.startswith("month") else "date"]
            parts.append(f'<image x="{box[0]}" y="{box[1]}" width="{box[2]}" height="{box[3]}" '
                         f'href="{k.data_uri(f"{FOLDER}/{e}_{half}")}"/>')
        svg = k.svg_doc(W, H, "".join(parts))
        svg_path = os.path.join(out_dir, f"NextDay_{half}.svg")
        with open(svg_path, "w") as f:
            f.write(svg)
        import subprocess
        subprocess.run(["rsvg-convert", "-w", "540", "-o", svg_path[:-4] + ".png", svg_path], check=True)


if __name__ == "__main__":
    main()
