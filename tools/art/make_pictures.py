#!/usr/bin/env python3
"""The story's pictures: post pictures (Post/, 960x720) and chat pictures (MessageImage/,
640x640), each a small flat illustration of what the post or line shows, and an English
variant Post/<name>_EN for every picture that holds writing (the game looks there first when
the language is English). Also the two folders' Default pictures.

The picture names are those of the story content (assets/STORY.md, "Pictures"); a name that
the content uses but nothing here draws is reported, so new content is noticed.
Usage: make_pictures.py [--check DIR]   (DIR: a content folder whose tables to read names from)
"""
import csv
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402
import make_endings as fig  # noqa: E402  (the four figures and the ending props)

PW, PH = 960, 720
MW, MH = 640, 640
POSTS, CHATS = {}, {}


def post(name):
    def reg(fn):
        POSTS[name] = fn
        return fn
    return reg


def chat(name):
    def reg(fn):
        CHATS[name] = fn
        return fn
    return reg


def T(lang, zh, en):
    return zh if lang == "zh" else en


# ---------------------------------------------------------------- shared pieces

def sky(w, h, top="#9fd3ee", bottom="#e6f4fb"):
    gid = k.uid("sky")
    return [f'<defs>{k.linear(gid, top, bottom)}</defs>', k.rect(0, 0, w, h, f"url(#{gid})")]


def cloud(cx, cy, s=1.0, c="#ffffff"):
    return k.group([k.ellipse(cx, cy, 80 * s, 32 * s, c), k.circle(cx - 30 * s, cy - 20 * s, 34 * s, c),
                    k.circle(cx + 24 * s, cy - 28 * s, 42 * s, c)])


def orange_cat(cx, base, s=1.0, eyes="open", hat=False):
    fur, dark = "#f2a86b", "#d88447"
    g = [k.path("M-60,0 C-70,-80 -50,-130 0,-132 C50,-130 70,-80 60,0Z", fur),
         k.path("M20,0 C30,-60 50,-90 60,0Z", dark, opacity=0.4),
         k.path("M56,-8 C110,-14 120,-60 100,-90", "none", stroke=fur, stroke_width=22, stroke_linecap="round"),
         k.circle(0, -150, 62, fur), k.polygon([(-52, -180), (-44, -236), (-12, -200)], fur), k.polygon([(52, -180), (44, -236), (12, -200)], fur),
         k.polygon([(-44, -190), (-40, -220), (-22, -200)], k.ROSE), k.polygon([(44, -190), (40, -220), (22, -200)], k.ROSE),
         k.ellipse(0, -122, 24, 14, "#fbe3cc"), k.path("M-6,-134 l6,6 l6,-6Z", k.CORAL)]
    for sx in (-24, 24):
        if eyes == "open":
            g += [k.circle(sx, -154, 9, k.INK), k.circle(sx + 3, -157, 3, "#ffffff")]
        else:
            g.append(k.path(f"M{sx - 12},-152 q12,10 24,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"))
    for sd in (-1, 1):
        g += [k.line(sd * 26, -128, sd * 62, -136, "#ffffff", 3), k.line(sd * 26, -122, sd * 62, -118, "#ffffff", 3)]
    for dx, dy, r in [(-20, -176, 8), (0, -186, 8), (20, -176, 8)]:
        g.append(k.rect(dx - 3, dy - r, 6, r * 1.6, dark, rx=3, opacity=0.7))
    if hat:
        g += [k.polygon([(-34, -204), (34, -204), (6, -300)], k.ACCENT_LIGHT), k.circle(6, -304, 14, "#ffffff"),
              k.rect(-40, -214, 80, 18, "#ffffff", rx=9)] + [k.circle(-14 + i * 12, -236 - i * 16, 6, c) for i, c in enumerate([k.HONEY, k.CORAL, k.HONEY])]
    return [k.group(g, transform=f"translate({cx},{base}) scale({s})")]


def white_cat(cx, base, s=1.0, mood="grumpy"):
    """Mochi: Cate's white cat with grey patches and a judging look."""
    fur, patch = "#fbfbfd", "#a9b2bd"
    g = [k.path("M-64,0 C-74,-80 -52,-128 0,-130 C52,-128 74,-80 64,0Z", fur, stroke="#e3e7ec", stroke_width=3),
         k.circle(0, -150, 64, fur, stroke="#e3e7ec", stroke_width=3),
         k.polygon([(-54, -180), (-46, -238), (-12, -200)], fur), k.polygon([(54, -180), (46, -238), (12, -200)], fur),
         k.polygon([(-46, -190), (-42, -222), (-24, -200)], k.BLUSH), k.polygon([(46, -190), (42, -222), (24, -200)], k.BLUSH),
         k.path("M10,-206 C40,-214 62,-190 60,-160 C40,-170 20,-176 10,-206Z", patch),
         k.ellipse(-30, -40, 26, 20, patch)]
    if mood == "grumpy":
        g += [k.ellipse(-24, -152, 11, 7, "#7fb7a0"), k.ellipse(24, -152, 11, 7, "#7fb7a0"),
              k.rect(-36, -162, 24, 8, fur), k.rect(12, -162, 24, 8, fur),
              k.line(-38, -164, -12, -160, k.INK, 4), k.line(38, -164, 12, -160, k.INK, 4),
              k.circle(-24, -151, 4, k.INK), k.circle(24, -151, 4, k.INK)]
    else:
        g += [k.path("M-36,-150 q12,10 24,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"),
              k.path("M12,-150 q12,10 24,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round")]
    g += [k.path("M-6,-134 l6,6 l6,-6Z", k.ROSE), k.path("M-10,-120 q10,6 20,0", "none", stroke=k.INK_SOFT, stroke_width=3, stroke_linecap="round")]
    return [k.group(g, transform=f"translate({cx},{base}) scale({s})")]


def frame_text_card(w, h, bg_body, zh_en_lines, lang, color="#ffffff", size=64, y=None, stroke=k.CORAL):
    """Greeting-card lettering over a picture, as the morning pictures that parents send."""
    out = list(bg_body)
    lines = zh_en_lines[0] if lang == "zh" else zh_en_lines[1]
    y0 = y if y is not None else h * 0.22
    for i, s in enumerate(lines):
        yy = y0 + i * size * 1.25
        out.append(k.text(w / 2, yy, s, size, stroke, weight="bold", stroke=stroke, stroke_width=14, stroke_linejoin="round"))
        out.append(k.text(w / 2, yy, s, size, color, weight="bold"))
    return out


def hills(w, h, y, c1, c2):
    return [k.path(f"M0,{h} L0,{y} Q{w * 0.25},{y - 80} {w * 0.5},{y - 10} Q{w * 0.75},{y - 90} {w},{y - 20} L{w},{h}Z", c1),
            k.path(f"M0,{h} L0,{y + 60} Q{w * 0.35},{y + 10} {w * 0.65},{y + 60} Q{w * 0.85},{y + 30} {w},{y + 50} L{w},{h}Z", c2)]


def table_top(w, h, y, c="#e6b988"):
    return [k.rect(0, y, w, h - y, c), k.rect(0, y, w, 10, k.light(c, 0.06))]


def lotus(cx, cy, s=1.0):
    g = []
    for a, c in [(-60, "#f7b3c4"), (60, "#f7b3c4"), (-30, "#f49ab0"), (30, "#f49ab0"), (0, "#ee8fa5")]:
        g.append(k.ellipse(0, -60, 34, 80, c, transform=f"rotate({a})"))
    g += [k.circle(0, -10, 20, k.HONEY), k.ellipse(-110, 30, 120, 30, "#7cc48f"), k.ellipse(110, 34, 110, 28, "#5aa873")]
    return [k.group(g, transform=f"translate({cx},{cy}) scale({s})")]


def fireworks(cx, cy, r, c, n=14, width=7):
    o = []
    for i in range(n):
        a = math.radians(i * 360 / n)
        o.append(k.line(cx + r * 0.3 * math.cos(a), cy + r * 0.3 * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a), c, width))
        o.append(k.circle(cx + r * 1.12 * math.cos(a), cy + r * 1.12 * math.sin(a), width * 0.7, c))
    return o


def lantern(cx, cy, s=1.0, c="#e0504c"):
    return [k.group([k.line(0, -90, 0, -60, "#8d6646", 4), k.rect(-26, -62, 52, 12, "#f7cd5d", rx=4), k.ellipse(0, 0, 56, 60, c),
                     k.ellipse(0, 0, 30, 60, k.shade(c, 0.05), opacity=0.5), k.rect(-26, 52, 52, 12, "#f7cd5d", rx=4),
                     k.line(0, 64, 0, 100, "#f7cd5d", 5)], transform=f"translate({cx},{cy}) scale({s})")]


def paper_note(x, y, w, h, c="#fffdf6", a=0):
    return k.group([k.rect(x, y, w, h, c, rx=8), k.rect(x, y + h - 10, w, 10, k.shade(c, 0.04), rx=4)] +
                   [k.line(x + 30, y + 70 + i * 56, x + w - 30, y + 70 + i * 56, "#e6e0d2", 3) for i in range(int((h - 80) / 56))],
                   transform=f"rotate({a} {x + w / 2} {y + h / 2})")


def pie(cx, cy, s=1.0, fruit=None):
    fruit = fruit or [k.RED, k.HONEY, k.SAGE, k.LILAC, k.ROSE]
    g = [k.ellipse(0, 14, 64, 20, k.WOOD_DARK), k.ellipse(0, 4, 62, 22, k.WOOD), k.ellipse(0, 0, 50, 16, "#ffe9c9")]
    for i, c in enumerate(fruit):
        a = math.radians(i * 360 / len(fruit))
        g.append(k.circle(26 * math.cos(a), 8 * math.sin(a) - 2, 10, c))
    g.append(k.circle(0, -2, 9, fruit[0]))
    return [k.group(g, transform=f"translate({cx},{cy}) scale({s})")]


# ---------------------------------------------------------------- post pictures

@post("NestBuilding")
def nest_building(lang):
    o = sky(PW, PH) + [cloud(160, 130, 1.0), cloud(780, 100, 0.8)]
    o += [k.rect(0, 620, PW, 100, "#d7dde3"), k.rect(0, 610, PW, 14, "#c3ccd6")]
    o += [k.rect(230, 70, 500, 560, "#f3d1b4"), k.rect(215, 60, 530, 26, k.CORAL, rx=8), k.rect(230, 86, 500, 12, "#e4bb98")]
    for row in range(4):
        for col in range(4):
            lit = (row, col) == (1, 2)
            x, y = 262 + col * 118, 118 + row * 100
            o += [k.rect(x, y, 78, 70, "#ffffff", rx=8), k.rect(x + 6, y + 6, 66, 58, k.HONEY if lit else "#cfe7f3", rx=4),
                  k.rect(x - 6, y + 70, 90, 10, "#ffffff", rx=4)]
            if row == 1 and col == 2:
                o += orange_cat(x + 40, y + 70, 0.18)
    for i in range(4):
        o.append(k.line(250 + i * 4, 98, 250 + i * 4, 520, "#7cc48f", 4))
    # the dessert shop at street level with a rainbow awning
    for i, c in enumerate([k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.LILAC, k.ROSE, k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT]):
        o.append(k.path(f"M{230 + i * 50},520 h50 v34 a25,25 0 0 1 -50,0Z", c))
    o += [k.rect(260, 560, 300, 60, "#ffffff", opacity=0.85, rx=6), k.rect(600, 560, 100, 60, "#8d6646", rx=6)]
    o += pie(330, 596, 0.35) + pie(410, 596, 0.35) + pie(490, 596, 0.35)
    o += [k.rect(760, 470, 60, 150, "#7cc48f", rx=30), k.rect(784, 560, 12, 60, "#8d6646")]
    return o


@post("RainbowFruitPie")
def rainbow_fruit_pie(lang):
    """Three coin-sized pies on the huge palm of the shop's owner."""
    o = [k.rect(0, 0, PW, PH, k.BLUSH)] + [k.circle(x, y, r, "#ffffff", opacity=0.35) for x, y, r in [(120, 120, 80), (840, 160, 60), (800, 620, 110)]]
    skin, dark, light_ = "#c98e69", "#b27a58", "#dca582"
    hand = [k.rect(560, 430, 400, 200, k.HONEY, rx=60),  # sleeve
            k.path("M120,520 C120,420 220,380 380,380 L600,390 C660,392 680,430 680,480 L680,560 C680,620 640,660 560,660 L260,660 C170,660 120,610 120,520Z", skin),
            k.ellipse(400, 500, 210, 90, light_, opacity=0.55)]
    for i, (fx, fy, fl) in enumerate([(150, 420, 150), (170, 470, 165), (190, 530, 160), (215, 590, 130)]):
        hand.append(k.rect(fx - fl, fy - 26, fl + 60, 52, skin, rx=26))
        hand.append(k.rect(fx - fl + 6, fy - 20, 34, 40, light_, rx=14, opacity=0.7))
    hand.append(k.path("M520,400 C560,330 640,300 690,330 C720,350 700,390 660,400Z", skin))
    hand.append(k.path("M300,600 C380,620 480,620 560,600", "none", stroke=dark, stroke_width=6, stroke_linecap="round", opacity=0.6))
    o += hand
    o += pie(330, 470, 0.9, [k.RED, k.RED, k.SAGE, k.RED, k.SAGE]) + pie(450, 455, 0.9, [k.SAGE, "#a4d86e", k.SAGE, "#a4d86e"]) + \
        pie(390, 540, 0.9, [k.HONEY, "#f6a53b", k.HONEY, "#f6a53b", k.HONEY])
    return o


@post("BoxesRoom")
def boxes_room(lang):
    o = [k.rect(0, 0, PW, PH, "#fdf1e4"), k.rect(0, 520, PW, 200, "#e6c7a2"), k.rect(0, 520, PW, 10, "#d7b18a")]
    o += [k.rect(620, 80, 260, 250, "#ffffff", rx=10), k.rect(634, 94, 232, 222, "#bfe0f0", rx=6), k.circle(700, 220, 30, "#fff1b8")]
    random.seed(3)
    placed = [(80, 560, 220, 150), (300, 560, 200, 140), (500, 560, 180, 160), (690, 560, 210, 130),
              (110, 410, 180, 150), (320, 420, 170, 140), (520, 400, 150, 160), (700, 430, 170, 130),
              (150, 280, 150, 130), (360, 290, 140, 130), (540, 270, 130, 130), (740, 320, 120, 110),
              (200, 170, 120, 110), (420, 180, 110, 110)]
    for i, (x, y, w, h) in enumerate(placed):
        yb = y + h - 150
        c = ["#e2b07a", "#d9a56c", "#eabd86"][i % 3]
        o += [k.rect(x, yb, w, h, c, rx=6), k.rect(x + w / 2 - 10, yb, 20, h, "#f3d4a8", opacity=0.8),
              k.rect(x + 12, yb + 16, 50, 26, "#ffffff", rx=4, opacity=0.85)]
    o += [k.rect(20, 600, 150, 110, "#ffffff", rx=10), k.text(95, 672, "14", 54, k.CORAL, weight="bold")]
    return o


@post("AlleyCatWindow")
def alley_cat_window(lang):
    o = [k.rect(0, 0, PW, PH, "#f3d1b4"), k.rect(180, 60, 600, 560, "#ffffff", rx=16), k.rect(204, 84, 552, 512, "#cfe7f3", rx=8)]
    o += [k.rect(474, 84, 12, 512, "#ffffff"), k.rect(204, 330, 552, 12, "#ffffff")]
    o += [k.rect(150, 600, 660, 40, "#ffffff", rx=10), k.rect(150, 636, 660, 14, "#e4bb98", rx=6)]
    o += orange_cat(480, 606, 1.3, eyes="closed")
    o += [k.rect(640, 120, 100, 56, "#ffffff", rx=8), k.text(690, 160, "403", 34, k.INK, weight="bold")]
    return o


@post("StudioLamp")
def studio_lamp(lang):
    """The studio's lamp at night with two new little lights beside it."""
    o = [k.rect(0, 0, PW, PH, "#2f3d58")] + [k.circle(x, y, 3, "#ffffff", opacity=0.5) for x, y in [(80, 90), (200, 160), (860, 110), (760, 60), (640, 200)]]
    o += [k.rect(600, 60, 300, 260, "#3b4a6b", rx=12), k.rect(616, 76, 268, 228, "#25304a", rx=8), k.circle(820, 130, 30, "#fff4cf")]
    o += [k.polygon([(400, 280), (560, 280), (760, 640), (200, 640)], "#fff4c2", opacity=0.22), k.rect(0, 600, PW, 120, "#d9a877"),
          k.rect(0, 600, PW, 12, "#e6b988")]
    o += [k.path("M340,290 L620,290 L560,140 L400,140Z", k.HONEY), k.path("M520,290 L620,290 L560,140 L520,140Z", k.shade(k.HONEY, 0.06)),
          k.ellipse(480, 292, 140, 16, "#fff4c2"), k.rect(470, 300, 20, 300, k.INK_SOFT, rx=10), k.rect(380, 590, 200, 24, k.INK_SOFT, rx=12)]
    for x, c in [(300, k.ACCENT_LIGHT), (660, k.CORAL)]:
        o += [k.circle(x, 520, 60, c, opacity=0.22), k.circle(x, 520, 30, "#fffbe6"), k.rect(x - 12, 548, 24, 22, "#c3ccd6", rx=5),
              k.rect(x - 30, 568, 60, 28, k.INK_SOFT, rx=10)]
    o += [k.rect(90, 500, 90, 100, "#e58e6b", rx=10), k.ellipse(135, 470, 60, 50, "#7cc48f"), k.ellipse(160, 440, 40, 36, "#8fcbab"),
          k.rect(760, 540, 140, 60, k.LAVENDER, rx=6), k.rect(770, 520, 120, 24, k.SKY, rx=6)]
    return o


@post("MochiVet")
def mochi_vet(lang):
    o = [k.rect(0, 0, PW, PH, k.MINT), k.rect(0, 560, PW, 160, "#e3e8ec"), k.rect(0, 556, PW, 10, "#cfd7df")]
    o += [k.rect(80, 80, 200, 240, "#ffffff", rx=16), k.path("M150,160 h60 M180,130 v60", "none", stroke=k.CORAL, stroke_width=18, stroke_linecap="round")]
    o += white_cat(520, 600, 1.35, "grumpy")
    # the vet's bandaged hand
    o += [k.rect(700, 300, 260, 90, "#eab894", rx=45), k.rect(760, 296, 90, 98, "#ffffff", rx=8),
          k.line(770, 316, 840, 316, k.LINE, 4), k.line(770, 346, 840, 346, k.LINE, 4), k.line(770, 374, 840, 374, k.LINE, 4)]
    o += [k.star(700, 230, 26, 11, k.HONEY), k.star(880, 250, 18, 8, k.HONEY)]
    return o


@post("MomGarden")
def mom_garden(lang):
    o = sky(PW, PH, "#a8dcf0", "#eaf7fb") + hills(PW, PH, 330, "#9fcfb2", "#82bf9c")
    o += [k.path("M0,260 L140,120 L260,240 L400,90 L560,250 L700,130 L960,280 L960,340 L0,340Z", "#b9d6e6")]
    o += hills(PW, PH, 330, "#9fcfb2", "#82bf9c")
    random.seed(5)
    for i in range(36):
        x, y = random.uniform(20, 940), random.uniform(470, 700)
        c = random.choice([k.ROSE, k.HONEY, "#ffffff", k.CORAL, k.LILAC])
        o += [k.line(x, y, x, y + 30, "#5aa873", 4)] + [k.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, c) for a in (0, 1.26, 2.51, 3.77, 5.03)] + [k.circle(x, y, 5, k.HONEY)]
    o += [k.rect(700, 420, 150, 110, "#ffffff", rx=10), k.polygon([(690, 424), (775, 360), (860, 424)], k.CORAL)]
    return o


@post("RooftopFireworks")
def rooftop_fireworks(lang):
    o = sky(PW, PH, "#1d2550", "#44508f")
    o += fireworks(260, 200, 110, k.CORAL) + fireworks(620, 150, 130, k.HONEY, 16) + fireworks(800, 300, 80, k.ACCENT_LIGHT, 12) + fireworks(420, 330, 60, k.ROSE, 10, 6)
    o += [k.path("M0,470 L80,470 L80,420 L180,420 L180,480 L300,480 L300,400 L380,400 L380,470 L960,470 L960,720 L0,720Z", "#222a52")]
    o += [k.rect(0, 560, PW, 160, "#2e3766"), k.rect(0, 556, PW, 10, "#3b4577")]
    for x, c, h in [(280, k.CORAL, 150), (400, "#5b6773", 170), (540, k.HONEY, 210), (680, k.LILAC, 140)]:
        o += [k.circle(x, 556 - h, 36 if h < 200 else 44, "#30396b"), k.rect(x - 40, 556 - h + 30, 80, h - 30, "#30396b", rx=30)]
    o += [k.rect(0, 600, PW, 10, "#f7d580", opacity=0.7)] + [k.circle(30 + i * 60, 605, 8, [k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT][i % 4]) for i in range(16)]
    return o


@post("AlleyCatHat")
def alley_cat_hat(lang):
    o = [k.rect(0, 0, PW, PH, k.LAVENDER)] + [k.circle(x, y, 10, c) for x, y, c in [(120, 120, k.CORAL), (820, 140, k.HONEY), (760, 560, k.ACCENT_LIGHT), (160, 560, k.ROSE), (480, 90, k.SAGE)]]
    o += [k.rect(0, 600, PW, 120, "#c7bdea")]
    o += orange_cat(480, 620, 1.4, eyes="open", hat=True)
    return o


@post("NewbieCap")
def newbie_cap(lang):
    o = [k.rect(0, 0, PW, PH, k.SKY)] + [k.star(x, y, 22, 9, k.HONEY) for x, y in [(150, 140), (820, 180), (760, 560), (220, 580)]]
    o += [k.ellipse(480, 600, 300, 40, "#2e3a46", opacity=0.08), k.group(fig.unicorn_hat(0, 0), transform="translate(470,580) scale(2.2)")]
    return o


def bust(cx, base, s, skin, hair, top, style="short", glasses=False, beard=False):
    """Head and shoulders of a smiling person, base at the bottom of the shoulders."""
    g = [k.path("M-70,0 C-70,-60 -40,-80 0,-80 C40,-80 70,-60 70,0Z", top), k.rect(-14, -100, 28, 30, k.shade(skin, 0.05), rx=8),
         k.circle(0, -140, 48, skin)]
    if style == "short":
        g.append(k.path("M-50,-146 C-52,-200 52,-204 50,-146 C30,-170 -20,-168 -50,-146Z", hair))
    elif style == "long":
        g.insert(0, k.path("M-56,-150 C-60,-210 60,-210 56,-150 L60,-70 L-60,-70Z", hair))
        g.append(k.path("M-50,-146 C-50,-200 50,-200 50,-146 C30,-176 -10,-176 -50,-146Z", hair))
    elif style == "buzz":
        g.append(k.path("M-46,-160 C-44,-196 44,-196 46,-160 C20,-178 -20,-178 -46,-160Z", hair, opacity=0.8))
    g += [k.circle(-16, -142, 5, k.INK), k.circle(16, -142, 5, k.INK),
          k.circle(-28, -124, 7, k.ROSE, opacity=0.45), k.circle(28, -124, 7, k.ROSE, opacity=0.45)]
    if glasses:
        g += [k.circle(-16, -142, 13, "none", stroke=k.INK, stroke_width=4), k.circle(16, -142, 13, "none", stroke=k.INK, stroke_width=4)]
    if beard:
        g.append(k.path("M-40,-130 C-36,-80 36,-80 40,-130 C20,-112 -20,-112 -40,-130Z", hair))
        g.append(k.path("M-12,-116 q12,8 24,0", "none", stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
    else:
        g.append(k.path("M-12,-122 q12,12 24,0", "none", stroke=k.INK, stroke_width=4, stroke_linecap="round"))
    return k.group(g, transform=f"translate({cx},{base}) scale({s})")


@post("PolaroidFour")
@chat("PolaroidFour")
def polaroid_four(lang, w=PW, h=PH):
    """Rainbow's rooftop polaroid: four faces, Taipei 101 and fireworks, his thumb in the corner."""
    o = [k.rect(0, 0, w, h, "#2f3d58")] + fireworks(w * 0.15, h * 0.2, 50, k.HONEY, 12, 5) + fireworks(w * 0.85, h * 0.22, 60, k.CORAL, 12, 5)
    pw_ = min(w * 0.62, h * 0.72)
    ph_ = pw_ * 1.2
    x, y = (w - pw_) / 2, (h - ph_) / 2
    ix, iy, iw = x + 20, y + 20, pw_ - 40
    sc = iw / 400
    clip = k.uid("pc")
    photo = [k.rect(ix, iy, iw, iw, "#3b4577")]
    photo += [k.group([k.rect(190, 80, 20, 200, "#5a6aa8"), k.polygon([(180, 280), (220, 280), (214, 130), (186, 130)], "#6676b6"),
                       k.rect(196, 40, 8, 50, "#6676b6")] + fireworks(110, 90, 40, k.HONEY, 10, 4) + fireworks(300, 70, 34, k.ROSE, 10, 4),
                      transform=f"translate({ix},{iy}) scale({sc})")]
    people = [bust(70, 400, 0.95, k.SKIN[1], "#362c47", "#5b6773", "short", glasses=True),
              bust(160, 400, 0.9, k.SKIN[0], "#6c4545", k.ACCENT_LIGHT, "long"),
              bust(255, 400, 1.15, k.SKIN[3], "#3a2a22", k.HONEY, "buzz", beard=True),
              bust(345, 400, 0.85, k.SKIN[2], "#e15c66", k.SAGE, "short")]
    photo.append(k.group(people, transform=f"translate({ix},{iy}) scale({sc})"))
    photo.append(k.ellipse(ix + iw * 0.92, iy + iw * 0.1, iw * 0.16, iw * 0.2, "#c98e69", opacity=0.85))
    inner = [k.rect(x, y, pw_, ph_, "#ffffff", rx=8),
             f'<clipPath id="{clip}"><rect x="{ix}" y="{iy}" width="{iw}" height="{iw}"/></clipPath>',
             f'<g clip-path="url(#{clip})">' + "".join(photo) + "</g>",
             k.path(k.heart_path(x + pw_ / 2, y + ph_ - (ph_ - pw_) / 2 - 4, 14), k.ROSE)]
    o.append(k.group(inner, transform=f"rotate(-4 {w / 2} {h / 2})"))
    return o


@post("StudioTeam")
def studio_team(lang):
    """The Lamplight crew around the studio table under the lamp."""
    o = [k.rect(0, 0, PW, PH, "#fdf1e4"), k.rect(0, 560, PW, 160, "#e6c7a2")]
    o += [k.rect(70, 70, 260, 180, "#ffffff", rx=10), k.rect(84, 84, 232, 152, k.PEACH, rx=6), k.circle(200, 160, 40, k.HONEY),
          k.rect(640, 80, 250, 190, "#ffffff", rx=10)] + [k.rect(660 + (i % 3) * 76, 100 + (i // 3) * 80, 64, 64, c, rx=6)
                                                      for i, c in enumerate([k.SKY, k.MINT, k.BLUSH, k.BUTTER, k.LAVENDER, k.PEACH])]
    o += [k.path("M410,150 L550,150 L520,70 L440,70Z", k.HONEY), k.rect(472, 30, 16, 40, k.INK_SOFT), k.ellipse(480, 152, 70, 10, "#fff4c2"),
          k.polygon([(420, 152), (540, 152), (640, 420), (320, 420)], "#fff4c2", opacity=0.35)]
    o.append(bust(200, 520, 1.25, k.SKIN[0], "#3a2a22", "#0c85a8", "long", glasses=True))   # Ms. Ho
    o.append(bust(380, 520, 1.2, k.SKIN[2], "#e16381", k.LILAC, "short"))                  # Newbie
    o.append(bust(580, 520, 1.25, k.SKIN[1], "#362c47", k.CORAL, "short"))                 # the player
    o.append(bust(760, 520, 1.2, k.SKIN[3], "#6c4545", k.SAGE, "short", glasses=True))      # a colleague
    o += [k.polygon([(330, 348), (360, 348), (345, 300)], k.HONEY)]
    o += [k.rect(50, 500, 860, 56, "#d9a877", rx=22), k.rect(50, 540, 860, 16, "#c48f5f", rx=8),
          k.rect(140, 470, 130, 40, "#ffffff", rx=6), k.rect(620, 452, 170, 58, "#c3ccd6", rx=8), k.rect(630, 460, 150, 42, "#eef7fb", rx=4),
          k.rect(420, 480, 70, 30, k.CORAL, rx=6)]
    return o


@post("AlleyCatMarket")
def alley_cat_market(lang):
    o = [k.rect(0, 0, PW, PH, "#fbe9d6")]
    for i in range(8):
        o += lantern(80 + i * 115, 80 + (i % 2) * 20, 0.6)
    o += [k.rect(60, 380, 840, 60, "#b98452", rx=10), k.rect(60, 440, 840, 280, "#d9a877")]
    for i, c in enumerate([k.RED, k.HONEY, "#8d6646", k.SAGE, k.CORAL, "#f6a53b"]):
        x = 110 + i * 135
        o += [k.rect(x - 50, 330, 100, 60, "#ffffff", rx=12), k.ellipse(x, 334, 46, 16, c)] + [k.circle(x - 20 + j * 20, 322, 12, c) for j in range(3)]
    o += orange_cat(480, 660, 0.95, eyes="closed")
    o += [k.rect(620, 500, 200, 130, "#fff3d6", rx=10), k.text(720, 585, "$", 60, k.CORAL, weight="bold")]
    return o


@post("ChiliRed")
def chili_red(lang):
    o = [k.rect(0, 0, PW, PH, k.BUTTER), k.rect(0, 560, PW, 160, "#e6b988")]
    o += [k.path("M380,560 L580,560 L556,700 L404,700Z", "#e58e6b"), k.rect(366, 536, 228, 44, "#cf7655", rx=12)]
    o += [k.path("M480,540 C476,440 486,380 480,260", "none", stroke="#5aa873", stroke_width=14, stroke_linecap="round")]
    for lx, ly, a in [(420, 470, -35), (540, 450, 35), (410, 360, -40), (550, 340, 40), (440, 280, -30), (520, 250, 30)]:
        o.append(k.ellipse(lx, ly, 56, 22, "#7cc48f", transform=f"rotate({a} {lx} {ly})"))
    for cx, cy, a in [(430, 400, 15), (540, 390, -12), (470, 320, 8), (560, 300, -20), (400, 300, 22)]:
        o += [k.path(f"M{cx},{cy} c18,4 20,36 4,80 c-6,16 -14,16 -16,0 c-6,-30 -12,-64 12,-80Z", "#e84a3f", transform=f"rotate({a} {cx} {cy})"),
              k.rect(cx - 6, cy - 16, 12, 20, "#5aa873", rx=6, transform=f"rotate({a} {cx} {cy})"),
              k.ellipse(cx + 2, cy + 20, 3, 12, "#ffffff", opacity=0.5, transform=f"rotate({a} {cx} {cy})")]
    return o


@post("CoupletsDoor")
def couplets_door(lang):
    o = [k.rect(0, 0, PW, PH, "#f8efe6"), k.rect(0, 640, PW, 80, "#e2c4a4")]
    o += [k.rect(300, 80, 360, 560, "#e9a26f", rx=8), k.rect(330, 120, 300, 220, "#f0b484", rx=10), k.rect(330, 370, 300, 240, "#f0b484", rx=10),
          k.circle(610, 390, 14, "#f7cd5d"), k.rect(430, 160, 100, 44, "#ffffff", rx=8), k.text(480, 194, "403", 30, k.INK, weight="bold")]
    for x in (220, 676):
        o += [k.rect(x, 90, 64, 520, "#e0504c", rx=4)]
        chars = ["新", "年", "快", "樂"] if x < 400 else ["萬", "事", "如", "意"]
        for i, ch in enumerate(chars):
            o.append(k.text(x + 32, 170 + i * 120, ch, 52, "#2e2a2a", weight="bold"))
    o += [k.rect(360, 22, 240, 60, "#e0504c", rx=4), k.text(480, 66, "出入平安", 40, "#2e2a2a", weight="bold")]
    o += [k.rect(430, 250, 100, 100, "#e0504c", rx=6, transform="rotate(45 480 300)"), k.text(480, 322, "春", 60, "#2e2a2a", weight="bold")]
    return o


@post("CoupletsWriting")
def couplets_writing(lang):
    o = table_top(PW, PH, 0, "#d9a877") + [k.rect(0, 0, PW, PH, "#cf9b6a", opacity=0.3)]
    o += [k.rect(120, 100, 520, 520, "#e0504c", rx=6, transform="rotate(-6 380 360)"),
          k.text(380, 430, "福", 300, "#2e2a2a", weight="bold", transform="rotate(-6 380 360)")]
    o += [k.ellipse(780, 560, 90, 40, "#2e3a46"), k.ellipse(780, 552, 78, 30, "#111821")]
    o += [k.group([k.rect(-12, -230, 24, 220, "#b98452", rx=8), k.rect(-16, -20, 32, 30, "#ffffff", rx=4),
                   k.path("M-16,10 C-20,60 0,90 0,110 C0,90 20,60 16,10Z", "#2e3a46")], transform="translate(760,330) rotate(25)")]
    o += [k.rect(60, 620, 200, 60, "#f7cd5d", rx=10, opacity=0.9), k.rect(700, 80, 160, 120, "#ffffff", rx=10, opacity=0.85)]
    return o


@post("DihuaMarket")
def dihua_market(lang):
    o = sky(PW, PH, "#f9c9a8", "#fde8d6")
    for i, x in enumerate([0, 200, 420, 640, 820]):
        hh = 420 + (i % 2) * 60
        o += [k.rect(x, PH - hh, 190, hh, ["#e4bb98", "#d9a877", "#f3d1b4", "#e2b07a", "#eac39b"][i], rx=4),
              k.path(f"M{x},{PH - hh} a95,50 0 0 1 190,0Z", k.shade(["#e4bb98", "#d9a877", "#f3d1b4", "#e2b07a", "#eac39b"][i], 0.05))]
        for row in range(2):
            o.append(k.rect(x + 40, PH - hh + 60 + row * 100, 110, 70, "#fff3d6", rx=6))
    for i in range(9):
        o += lantern(60 + i * 105, 120 + (i % 3) * 15, 0.55)
    o.append(k.path("M0,100 Q480,180 960,100", "none", stroke="#8d6646", stroke_width=4))
    o += [k.rect(0, 600, PW, 120, "#e3d6c6")]
    o += fig.figure("rainbowkingkong", 400, 700, True, 0.5)
    o += [k.rect(100, 560, 160, 60, "#e0504c", rx=6), k.rect(720, 560, 160, 60, "#f7cd5d", rx=6)]
    return o


@post("HotDogMidnight")
def hot_dog_midnight(lang):
    o = sky(PW, PH, "#1d2550", "#3a4a86") + [k.circle(780, 140, 60, "#fff4cf"), k.circle(806, 124, 54, "#26306a")]
    o += [k.star(x, y, 8, 3, "#fff6d8") for x, y in [(100, 100), (240, 60), (420, 120), (600, 80), (880, 260), (160, 240)]]
    o += [k.rect(0, 520, PW, 200, "#6a4f3c"), k.rect(0, 516, PW, 10, "#7e604a")]
    o += [k.ellipse(480, 560, 300, 50, "#ffffff"), k.ellipse(480, 552, 270, 40, "#eef1f5")]
    o += [k.group(fig.hot_dog_burger(0, 0), transform="translate(480,560) scale(2.4)")]
    for sx in (400, 480, 560):
        o.append(k.path(f"M{sx},300 c-14,-20 14,-34 0,-60", "none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.6))
    return o


@post("MochiOnPaper")
def mochi_on_paper(lang):
    o = table_top(PW, PH, 0, "#e6b988")
    o += [k.rect(120, 90, 720, 540, "#ffffff", rx=6, transform="rotate(3 480 360)")]
    o += [k.path("M200,520 C260,380 360,420 420,320 C480,220 600,260 700,200", "none", stroke=k.ACCENT_LIGHT, stroke_width=8, stroke_linecap="round", transform="rotate(3 480 360)")]
    o += [k.circle(650, 420, 60, k.PEACH, opacity=0.9, transform="rotate(3 480 360)")]
    fur = "#fbfbfd"
    o += [k.ellipse(470, 430, 210, 110, fur, stroke="#e3e7ec", stroke_width=3), k.ellipse(560, 400, 70, 60, "#a9b2bd"),
          k.path("M660,440 C740,440 760,500 700,520", "none", stroke=fur, stroke_width=34, stroke_linecap="round"),
          k.circle(300, 390, 88, fur, stroke="#e3e7ec", stroke_width=3),
          k.polygon([(236, 340), (240, 270), (290, 312)], fur), k.polygon([(364, 340), (360, 270), (310, 312)], fur),
          k.polygon([(246, 330), (248, 290), (276, 314)], k.BLUSH), k.polygon([(354, 330), (352, 290), (324, 314)], k.BLUSH),
          k.path("M256,392 q16,12 32,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"),
          k.path("M312,392 q16,12 32,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"),
          k.path("M292,412 l8,8 l8,-8Z", k.ROSE), k.ellipse(230, 520, 40, 22, fur, stroke="#e3e7ec", stroke_width=3),
          k.ellipse(350, 528, 40, 22, fur, stroke="#e3e7ec", stroke_width=3)]
    o += [k.text(640, 260, "z", 40, k.MUTED, weight="bold"), k.text(672, 224, "z", 30, k.MUTED, weight="bold")]
    for x, c in [(80, k.CORAL), (120, k.ACCENT), (860, k.HONEY)]:
        o.append(k.rect(x, 560, 16, 140, c, rx=8, transform=f"rotate(-20 {x} 620)"))
    return o


@post("Moodboard")
def moodboard(lang):
    o = [k.rect(0, 0, PW, PH, "#d9c4a8"), k.rect(40, 40, 880, 640, "#efe3d3", rx=14)]
    items = [(80, 80, 260, 200, k.PEACH), (370, 70, 220, 260, k.SKY), (620, 90, 260, 180, k.MINT), (90, 320, 200, 300, k.LAVENDER),
             (320, 360, 300, 220, k.BUTTER), (650, 300, 230, 320, k.BLUSH)]
    for i, (x, y, w, h, c) in enumerate(items):
        a = [-3, 2, -2, 3, -1, 2][i]
        g = [k.rect(x, y, w, h, "#ffffff", rx=6), k.rect(x + 12, y + 12, w - 24, h - 24, c, rx=4)]
        if i == 1:
            g.append(k.path(f"M{x + 60},{y + 80} L{x + 160},{y + 80} L{x + 140},{y + 30} L{x + 80},{y + 30}Z", k.HONEY))
        if i == 4:
            g += [k.circle(x + 70 + j * 60, y + 110, 24, cc) for j, cc in enumerate([k.ACCENT, k.ACCENT_LIGHT, k.CORAL, k.HONEY])]
        if i == 3:
            g += [k.rect(x + 30, y + 60 + j * 60, w - 60, 20, "#ffffff", rx=10, opacity=0.8) for j in range(3)]
        o.append(k.group(g, transform=f"rotate({a} {x + w / 2} {y + h / 2})"))
        o.append(k.circle(x + w / 2, y + 10, 10, [k.RED, k.ACCENT, k.HONEY][i % 3]))
    return o


@post("PitchSketch")
def pitch_sketch(lang):
    o = table_top(PW, PH, 0, "#e6b988") + [paper_note(130, 60, 700, 600, "#ffffff", -2)]
    st = dict(stroke=k.INK_SOFT, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    o += [k.rect(200, 120, 560, 150, "none", rx=16, **st), k.path("M220,250 L320,170 L400,230 L470,180 L560,250", "none", **st),
          k.circle(680, 180, 30, "none", **st), k.rect(200, 300, 260, 200, "none", rx=16, **st), k.rect(500, 300, 260, 90, "none", rx=16, **st),
          k.rect(500, 410, 260, 90, "none", rx=16, **st), k.line(220, 540, 500, 540, k.INK_SOFT, 5), k.line(220, 580, 420, 580, k.INK_SOFT, 5)]
    o += [k.path("M520,330 l40,40 l80,-60", "none", stroke=k.CORAL, stroke_width=8, stroke_linecap="round"),
          k.circle(330, 400, 60, k.ACCENT_LIGHT, opacity=0.4), k.star(700, 560, 40, 16, k.HONEY)]
    o += [k.group([k.rect(0, 0, 300, 22, k.ACCENT, rx=11), k.polygon([(300, 2), (336, 11), (300, 20)], "#f3d1b4")], transform="translate(560,620) rotate(-18)")]
    return o


@post("AlleyCatChair")
def alley_cat_chair(lang):
    o = [k.rect(0, 0, PW, PH, "#fbe9d6"), k.rect(0, 560, PW, 160, "#d7dde3"), k.rect(0, 552, PW, 12, "#c3ccd6")]
    for i, c in enumerate([k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.LILAC, k.ROSE, k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT]):
        o.append(k.path(f"M{i * 96},0 h96 v70 a48,48 0 0 1 -96,0Z", c))
    o += [k.rect(80, 160, 380, 392, "#ffffff", rx=10), k.rect(96, 176, 348, 200, "#f4f6f8", rx=6)]
    o += pie(170, 330, 0.55) + pie(270, 330, 0.55) + pie(370, 330, 0.55)
    o += [k.rect(560, 160, 300, 392, "#8d6646", rx=10), k.rect(580, 180, 260, 180, "#bfe0f0", rx=6), k.circle(820, 380, 10, k.HONEY)]
    # the chair, moved out for the boss
    o += [k.rect(380, 420, 240, 26, "#d9a877", rx=8), k.rect(390, 300, 22, 130, "#c48f5f", rx=8), k.rect(588, 300, 22, 130, "#c48f5f", rx=8),
          k.rect(390, 300, 220, 22, "#c48f5f", rx=8), k.rect(396, 446, 18, 110, "#b98452", rx=6), k.rect(586, 446, 18, 110, "#b98452", rx=6)]
    o += orange_cat(500, 436, 0.72, eyes="closed")
    return o


@post("CateTaipei")
def cate_taipei(lang):
    o = sky(PW, PH, "#9fd3ee", "#e6f4fb") + [cloud(180, 120, 0.9), cloud(760, 90, 0.7)]
    # Taipei 101 in the back, the lane's roofs in front
    o += [k.rect(660, 140, 44, 440, "#b6c7e0"), k.polygon([(640, 580), (724, 580), (714, 260), (650, 260)], "#c6d5ea"),
          k.rect(678, 80, 8, 70, "#b6c7e0")] + [k.rect(652 + 2 * i, 300 + i * 50, 60 - 4 * i, 10, "#a9bcd8") for i in range(5)]
    o += [k.rect(0, 480, PW, 240, "#e4bb98"), k.rect(0, 470, PW, 20, k.CORAL)]
    o.append(bust(380, 720, 1.9, k.SKIN[0], "#6c4545", k.CORAL, "long"))
    o.append(bust(600, 720, 1.75, k.SKIN[1], "#362c47", k.ACCENT_LIGHT, "short"))
    o += [k.rect(230, 560, 60, 70, "#fff3e6", rx=8), k.circle(260, 594, 16, "#f2a86b")]
    o += [k.group([k.rect(0, 0, 14, 120, "#e3e8ec", rx=7)], transform="translate(770,470) rotate(30)")]
    return o


@post("HotSauceJar")
def hot_sauce_jar(lang):
    o = [k.rect(0, 0, PW, PH, "#2f3d58"), k.rect(0, 520, PW, 200, "#6a4f3c"), k.rect(0, 516, PW, 10, "#7e604a")]
    for x, h, lab in [(260, 300, k.HONEY), (480, 360, "#ffffff"), (700, 280, k.SKY)]:
        o += [k.rect(x - 80, 560 - h, 160, h, "#e84a3f", rx=26, opacity=0.95), k.rect(x - 64, 560 - h + 20, 20, h - 50, "#ffffff", rx=10, opacity=0.35),
              k.rect(x - 70, 560 - h - 40, 140, 50, k.INK_SOFT, rx=12), k.rect(x - 60, 560 - h * 0.6, 120, 90, lab, rx=10)]
        o += [k.path(f"M{x - 20},{560 - h * 0.6 + 20} c12,2 14,28 4,58 c-4,10 -10,10 -12,0 c-4,-22 -8,-46 8,-58Z", "#e84a3f")]
    o += [k.ellipse(480, 570, 380, 20, "#2e3a46", opacity=0.3)]
    return o


@post("MomPersimmons")
def mom_persimmons(lang):
    o = [k.rect(0, 0, PW, PH, "#fdf1e4")] + table_top(PW, PH, 470, "#d9a877")
    o += [k.ellipse(480, 560, 360, 80, "#ffffff"), k.ellipse(480, 548, 330, 66, "#f4f6f8")]
    for x, y in [(330, 520), (430, 500), (530, 500), (630, 520), (380, 560), (480, 560), (580, 560)]:
        o += [k.ellipse(x, y, 58, 40, "#f08a3c"), k.ellipse(x - 14, y - 12, 18, 10, "#ffffff", opacity=0.3), k.ellipse(x, y - 38, 22, 8, "#7a5238")]
    o += [k.rect(680, 160, 200, 240, "#ffffff", rx=10), k.rect(694, 174, 172, 212, "#bfe0f0", rx=6),
          k.path("M694,360 L760,290 L810,340 L866,280 L866,386 L694,386Z", "#9fcfb2")]
    return o


@post("PitchPoster")
def pitch_poster(lang):
    o = [k.rect(0, 0, PW, PH, "#2f3d58")] + [k.circle(x, y, 3, "#ffffff", opacity=0.6) for x, y in [(80, 90), (860, 120), (140, 600), (880, 560)]]
    o += [k.rect(250, 40, 460, 640, "#fff6ea", rx=12)]
    o += [k.rect(270, 60, 420, 600, "#1f2a4a", rx=8)]
    for i, (x, y, s, c) in enumerate([(480, 260, 1.6, "#e0504c"), (360, 420, 0.9, k.HONEY), (600, 400, 1.0, k.CORAL), (420, 560, 0.7, k.ROSE), (560, 560, 0.75, "#e0504c")]):
        o += [k.circle(x, y, 90 * s, c, opacity=0.25)] + lantern(x, y, s, c)
    o += [k.circle(630, 130, 40, "#fff4cf")]
    return o


@post("RooftopPotluck")
def rooftop_potluck(lang):
    o = sky(PW, PH, "#f9c9a8", "#fde8d6") + [k.rect(0, 430, PW, 290, "#e8b99a"), k.rect(0, 430, PW, 20, "#f3cdb0")]
    o.append(k.path("M40,120 Q480,230 920,120", "none", stroke="#8d7460", stroke_width=3))
    for i in range(1, 16):
        t = i / 16
        x, y = 40 + 880 * t, (1 - t) ** 2 * 120 + 2 * (1 - t) * t * 230 + t * t * 120
        o.append(k.ellipse(x, y + 10, 6, 9, [k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.ROSE][i % 5]))
    for look, cx in [("catelin", 170), ("JC", 330), ("rainbowkingkong", 620), ("newcomer", 800)]:
        o += fig.figure(look, cx, 560, look in ("newcomer", "catelin"), 0.55)
    o += [k.ellipse(480, 600, 330, 40, "#2e3a46", opacity=0.1), k.rect(170, 540, 620, 50, "#d9a877", rx=20),
          k.rect(200, 590, 24, 80, "#b98452"), k.rect(736, 590, 24, 80, "#b98452")]
    o += [k.ellipse(330, 534, 70, 16, "#aab4bf"), k.path("M270,500 L390,500 L380,530 Q330,546 280,530Z", k.CORAL)]
    o += pie(480, 530, 0.5) + pie(560, 534, 0.45)
    o += [k.rect(620, 480, 40, 60, "#e84a3f", rx=10), k.rect(626, 462, 28, 22, k.INK_SOFT, rx=6)]
    for sx in (300, 340):
        o.append(k.path(f"M{sx},490 c-10,-14 10,-24 0,-44", "none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.8))
    return o


@post("StickerSquad")
def sticker_squad(lang):
    o = [k.rect(0, 0, PW, PH, k.BUTTER)] + [k.star(x, y, 20, 8, "#ffffff") for x, y in [(120, 120), (840, 140), (800, 600), (160, 600)]]
    o += [k.circle(480, 360, 250, "#ffffff"), k.circle(480, 360, 230, k.ACCENT_PALE)]
    o += [k.path("M480,150 C540,210 540,340 512,400 L448,400 C420,340 420,210 480,150Z", "#ffffff"), k.circle(480, 270, 26, k.ACCENT_LIGHT),
          k.path("M448,400 L420,450 L460,420Z", k.CORAL), k.path("M512,400 L540,450 L500,420Z", k.CORAL),
          k.polygon([(456, 400), (504, 400), (480, 470)], k.HONEY)]
    for i, c in enumerate([k.CORAL, k.ACCENT, k.SAGE, k.LILAC]):
        o.append(k.star(360 + i * 80, 520, 28, 12, c))
    return o


# ---------------------------------------------------------------- chat pictures

def morning_card(lang, bg, zh, en):
    """The good-morning cards that parents forward: loud lettering in a warm gradient with a
    thick outline, and sparkles, over a soft picture."""
    gid = k.uid("mg")
    out = list(bg) + [f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff27a"/>'
                      f'<stop offset="0.55" stop-color="#ffb03b"/><stop offset="1" stop-color="#ff5f6d"/></linearGradient></defs>']
    lines = zh if lang == "zh" else en
    size = 84 if lang == "zh" else 60
    for i, line_text in enumerate(lines):
        yy = 130 + i * size * 1.3
        sz = size if i == 0 else size * 0.8
        out.append(k.text(MW / 2, yy + 6, line_text, sz, "#7a2a3a", weight="bold", opacity=0.35))
        out.append(k.text(MW / 2, yy, line_text, sz, "#ffffff", weight="bold", stroke="#ffffff", stroke_width=22, stroke_linejoin="round"))
        out.append(k.text(MW / 2, yy, line_text, sz, "#e0504c", weight="bold", stroke="#e0504c", stroke_width=9, stroke_linejoin="round"))
        out.append(k.text(MW / 2, yy, line_text, sz, f"url(#{gid})", weight="bold"))
    for x, y, r in [(80, 70, 16), (560, 90, 20), (110, 300, 12), (540, 300, 14), (300, 40, 10)]:
        out += [k.star(x, y, r * 1.6, r * 0.45, "#fff6b0", points=4), k.circle(x, y, r * 0.35, "#ffffff")]
    return out


@chat("MomMorningLotus")
def mom_morning_lotus(lang):
    bg = sky(MW, MH, "#bfe4f3", "#fdf0f4") + [k.ellipse(320, 560, 360, 90, "#8fcbe0")] + lotus(320, 480, 1.5)
    return morning_card(lang, bg, ["早安", "平安喜樂"], ["Good morning", "peace & joy"])


@chat("MomMorningSunrise")
def mom_morning_sunrise(lang):
    bg = sky(MW, MH, "#f9c9a8", "#fff1d6") + [k.circle(320, 460, 110, "#ffd36e")] + hills(MW, MH, 470, "#e8a38b", "#d98a75")
    return morning_card(lang, bg, ["早安", "新年快樂"], ["Good morning", "Happy New Year"])


@chat("MomMorningTea")
def mom_morning_tea(lang):
    bg = [k.rect(0, 0, MW, MH, k.MINT), k.rect(0, 480, MW, 160, "#e6b988")]
    bg += [k.ellipse(320, 520, 170, 26, "#ffffff"), k.path("M200,380 L440,380 L420,500 Q418,516 400,516 L240,516 Q222,516 220,500Z", "#ffffff"),
           k.path("M436,400 c60,0 60,80 -10,84", "none", stroke="#ffffff", stroke_width=16), k.ellipse(320, 384, 118, 18, "#c9a35d"),
           k.ellipse(300, 384, 30, 8, "#7cc48f", transform="rotate(-20 300 384)")]
    for sx in (270, 330, 380):
        bg.append(k.path(f"M{sx},360 c-16,-20 16,-36 0,-64", "none", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.7))
    return morning_card(lang, bg, ["早安", "記得吃早餐"], ["Good morning", "eat your breakfast"])


@chat("MochiProtest")
def mochi_protest(lang):
    o = [k.rect(0, 0, MW, MH, k.PEACH), k.rect(0, 460, MW, 180, "#e6b988")]
    o += [k.path("M70,520 L570,520 L540,600 L100,600Z", "#dfe5eb"), k.rect(110, 536, 420, 40, "#c3ccd6", rx=8)]
    o += [k.rect(120, 240, 400, 280, "#c3ccd6", rx=20), k.rect(138, 258, 364, 244, "#eef7fb", rx=10)]
    o += white_cat(320, 560, 1.05, "grumpy")
    return o


@chat("ChiliPot")
def chili_pot(lang):
    o = [k.rect(0, 0, MW, MH, k.MINT), k.rect(0, 500, MW, 140, "#e6b988")]
    o += [k.path("M220,380 L420,380 L400,540 L240,540Z", "#e58e6b"), k.rect(206, 360, 228, 40, "#cf7655", rx=12), k.ellipse(320, 366, 100, 14, "#7a5238")]
    o += [k.path("M320,362 C316,300 326,260 320,220", "none", stroke="#5aa873", stroke_width=12, stroke_linecap="round"),
          k.ellipse(276, 262, 50, 20, "#7cc48f", transform="rotate(-30 276 262)"), k.ellipse(366, 246, 50, 20, "#7cc48f", transform="rotate(30 366 246)")]
    o += [k.rect(430, 120, 150, 100, "#ffffff", rx=12, transform="rotate(8 505 170)"), k.path(k.heart_path(505, 172, 26), k.CORAL, transform="rotate(8 505 170)")]
    return o


@chat("SaltJar")
def salt_jar(lang):
    o = [k.rect(0, 0, MW, MH, k.SKY), k.rect(0, 480, MW, 160, "#e6b988")]
    o += [k.rect(220, 200, 200, 320, "#ffffff", rx=40, opacity=0.95), k.rect(220, 160, 200, 70, k.ACCENT_LIGHT, rx=24),
          k.rect(240, 300, 160, 200, "#f4f6f8", rx=30)] + [k.circle(260 + (i % 5) * 30, 330 + (i // 5) * 30, 6, "#e6ebf0") for i in range(25)]
    o += [k.rect(250, 250, 140, 50, "#ffffff", rx=10, stroke=k.LINE, stroke_width=3)]
    return o


@chat("CatePostcard")
def cate_postcard(lang):
    o = [k.rect(0, 0, MW, MH, "#eef1f5")]
    card = [k.rect(60, 130, 520, 380, "#ffffff", rx=12), k.rect(84, 154, 270, 332, k.SKY, rx=6),
            k.path("M84,420 L150,350 L200,400 L260,330 L354,430 L354,486 L84,486Z", k.SAGE), k.circle(300, 220, 30, k.HONEY)]
    card += white_cat(220, 470, 0.55, "content")
    card += [k.rect(480, 160, 76, 90, k.ROSE, rx=4), k.circle(518, 205, 22, "#ffffff", opacity=0.6)]
    card += [k.line(380, 300 + i * 50, 560, 300 + i * 50, k.LINE, 4) for i in range(4)]
    card.append(k.text(468, 290, T(lang, "台南的問候", "Hi from Tainan"), 28 if lang == "zh" else 24, k.ACCENT, weight="bold"))
    card.append(k.text(468, 470, T(lang, "— 凱特 & 麻糬", "— Cate & Mochi"), 24, k.INK_SOFT))
    o.append(k.group(card, transform="rotate(-4 320 320)"))
    return o


@chat("BotPlantCard")
def bot_plant_card(lang):
    o = [k.rect(0, 0, MW, MH, k.LAVENDER), k.rect(70, 90, 500, 460, "#ffffff", rx=40)]
    o += [k.rect(70, 90, 500, 110, k.ACCENT, rx=40), k.rect(70, 160, 500, 40, k.ACCENT)]
    o.append(k.text(320, 162, T(lang, "小窩管家", "NestBot"), 44, "#ffffff", weight="bold"))
    o += [k.path("M260,360 L380,360 L368,450 L272,450Z", "#e58e6b"), k.rect(250, 348, 140, 24, "#cf7655", rx=8),
          k.path("M320,350 C318,310 322,290 320,270", "none", stroke="#5aa873", stroke_width=8, stroke_linecap="round"),
          k.ellipse(294, 290, 30, 12, "#7cc48f", transform="rotate(-30 294 290)"), k.ellipse(346, 282, 30, 12, "#7cc48f", transform="rotate(30 346 282)")]
    o += [k.circle(440, 300, 40, k.MINT), k.path("M420,300 l14,14 l28,-30", "none", stroke=k.SAGE, stroke_width=8, stroke_linecap="round")]
    o.append(k.text(320, 510, T(lang, "已記錄澆水", "Watering logged"), 36 if lang == "zh" else 34, k.INK, weight="bold"))
    o.append(k.text(320, 250, T(lang, "植物小卡", "Plant card"), 30, k.INK_SOFT))
    return o


@chat("PrinterDisaster")
def printer_disaster(lang):
    o = [k.rect(0, 0, MW, MH, k.BLUSH), k.rect(0, 520, MW, 120, "#dfe4e9")]
    random.seed(9)
    for i in range(9):
        x, y, a = random.uniform(40, 560), random.uniform(60, 560), random.uniform(-40, 40)
        o.append(k.group([k.rect(x, y, 110, 140, "#ffffff", rx=4), k.rect(x + 16, y + 20, 70, 10, k.LINE, rx=4), k.rect(x + 16, y + 40, 50, 10, k.LINE, rx=4)],
                         transform=f"rotate({a} {x + 55} {y + 70})"))
    o += [k.rect(170, 300, 300, 170, k.INK_SOFT, rx=30), k.rect(210, 260, 220, 60, "#ffffff", rx=6), k.circle(430, 340, 12, k.RED),
          k.rect(200, 440, 240, 100, "#ffffff", rx=4)]
    o += [k.path("M150,250 l-30,-40 M490,250 l30,-40 M320,220 l0,-50", "none", stroke=k.CORAL, stroke_width=10, stroke_linecap="round")]
    return o


@chat("StickerUnicorn")
def sticker_unicorn(lang):
    o = [k.rect(0, 0, MW, MH, k.SKY)]
    o += [k.circle(320, 330, 220, "#ffffff"), k.circle(320, 330, 200, k.LAVENDER)]
    o += [k.circle(320, 370, 120, "#ffffff"), k.polygon([(296, 250), (344, 250), (320, 110)], k.HONEY),
          k.line(306, 214, 334, 204, "#ffffff", 6), k.line(312, 170, 330, 164, "#ffffff", 6),
          k.circle(276, 364, 14, k.INK), k.circle(364, 364, 14, k.INK), k.circle(280, 358, 5, "#ffffff"), k.circle(368, 358, 5, "#ffffff"),
          k.ellipse(320, 430, 50, 26, k.BLUSH), k.circle(306, 430, 5, k.ROSE), k.circle(334, 430, 5, k.ROSE),
          k.polygon([(220, 300), (246, 230), (270, 290)], "#ffffff"), k.polygon([(420, 300), (394, 230), (370, 290)], "#ffffff")]
    for i, c in enumerate([k.ROSE, k.LILAC, k.ACCENT_LIGHT, k.HONEY]):
        o.append(k.path(f"M{236 - i * 12},{270 + i * 20} q-50,60 -20,140", "none", stroke=c, stroke_width=18, stroke_linecap="round"))
    o += [k.star(500, 170, 26, 11, k.HONEY), k.star(150, 480, 20, 8, k.HONEY)]
    return o


@chat("HotDogPlate")
def hot_dog_plate(lang):
    o = [k.rect(0, 0, MW, MH, "#2f3d58"), k.rect(0, 420, MW, 220, "#6a4f3c")]
    o += [k.ellipse(320, 470, 250, 60, "#ffffff"), k.ellipse(320, 462, 220, 46, "#eef1f5")]
    o += [k.group(fig.hot_dog_burger(0, 0), transform="translate(320,470) scale(1.9)")]
    o += [k.rect(500, 300, 90, 130, "#e84a3f", rx=16), k.rect(520, 270, 50, 40, "#ffffff", rx=8)]
    return o


@chat("TrainTicket")
def train_ticket(lang):
    o = [k.rect(0, 0, MW, MH, "#eef1f5")]
    t = [k.path("M60,170 h520 v100 a36,36 0 0 0 0,72 v100 h-520 v-100 a36,36 0 0 0 0,-72Z", "#ffffff"),
         k.rect(60, 170, 520, 80, k.ACCENT), k.text(320, 226, T(lang, "台鐵 · 自強號", "TRA · Tze-Chiang"), 38 if lang == "zh" else 34, "#ffffff", weight="bold"),
         k.text(175, 330, T(lang, "臺北", "Taipei"), 50 if lang == "zh" else 44, k.INK, weight="bold"),
         k.text(470, 330, T(lang, "花蓮", "Hualien"), 50 if lang == "zh" else 44, k.INK, weight="bold"),
         k.path("M285,316 L360,316 M340,298 L362,316 L340,334", "none", stroke=k.CORAL, stroke_width=8, stroke_linecap="round", stroke_linejoin="round"),
         k.text(320, 400, T(lang, "1月20日 · 8車 12號", "20 Jan · car 8 · seat 12"), 32, k.INK_SOFT),
         k.line(80, 432, 560, 432, k.LINE, 4, stroke_dasharray="10 10"), k.circle(520, 480, 20, k.CORAL)]
    o.append(k.group(t, transform="rotate(-5 320 330)"))
    return o


@chat("JCNote")
def jc_note(lang):
    o = [k.rect(0, 0, MW, MH, "#d9a877")]
    lines = (["台北生存指南", "1. 垃圾車 = 跑", "2. 包伯的蛋餅", "3. 402 有鹽", "4. 冷就敲門"],
             ["how to survive taipei", "1. rubbish truck = run", "2. uncle bao's egg pancakes", "3. 402 has salt", "4. cold? knock"])[0 if lang == "zh" else 1]
    note = [k.rect(90, 70, 460, 500, k.BUTTER, rx=6), k.rect(90, 540, 460, 30, k.shade(k.BUTTER, 0.05), rx=6)]
    for i, s in enumerate(lines):
        size = (40 if i == 0 else 34) if lang == "zh" else (32 if i == 0 else 27)
        note.append(k.text(120, 150 + i * 84, s, size, k.INK, weight="bold" if i == 0 else "normal", anchor="start"))
        if i == 0:
            note.append(k.line(120, 168, 500, 168, k.CORAL, 5))
    note.append(k.text(500, 530, "— jc", 28, k.INK_SOFT, anchor="end"))
    o.append(k.group(note, transform="rotate(3 320 320)"))
    o.append(k.rect(270, 50, 100, 36, "#ffffff", opacity=0.7, rx=4, transform="rotate(-6 320 68)"))
    return o


@chat("HotSauceBottle")
def hot_sauce_bottle(lang):
    o = [k.rect(0, 0, MW, MH, "#2f3d58"), k.rect(0, 470, MW, 170, "#6a4f3c")]
    o += [k.rect(250, 180, 140, 320, "#e84a3f", rx=30), k.rect(270, 120, 100, 80, "#e84a3f", rx=20), k.rect(280, 80, 80, 50, k.INK_SOFT, rx=12),
          k.rect(266, 200, 22, 260, "#ffffff", rx=11, opacity=0.35), k.rect(262, 300, 116, 110, k.HONEY, rx=12),
          k.path("M308,320 c14,2 16,34 4,68 c-5,12 -12,12 -14,0 c-5,-26 -10,-54 10,-68Z", "#e84a3f")]
    o += [k.ellipse(470, 500, 60, 16, "#ffffff")] + [k.path(f"M{x},{y} c14,4 16,30 4,62 c-5,12 -12,12 -14,0 c-5,-24 -10,-50 10,-62Z", "#e84a3f",
                                                             transform=f"rotate({a} {x} {y})") for x, y, a in [(440, 420, -50), (490, 430, -70)]]
    return o


@chat("MochiToy")
def mochi_toy(lang):
    o = [k.rect(0, 0, MW, MH, k.PEACH), k.rect(0, 470, MW, 170, "#e6c7a2")]
    o += [k.group(fig.toy_feather(0, 0), transform="translate(300,420) scale(1.8)")]
    o += [k.rect(80, 480, 120, 90, "#e2b07a", rx=6), k.rect(130, 480, 20, 90, "#f3d4a8"), k.text(140, 545, "9", 40, k.INK_SOFT, weight="bold")]
    return o


@chat("TenantTrophy")
def tenant_trophy(lang):
    o = [k.rect(0, 0, MW, MH, k.SKY), k.rect(0, 480, MW, 160, "#e6b988")]
    o += [k.ellipse(320, 560, 170, 26, "#2e3a46", opacity=0.12), k.rect(170, 470, 300, 70, "#aab4bf", rx=14),
          k.ellipse(320, 470, 150, 22, "#c3ccd6"),
          k.rect(230, 200, 180, 270, "#c3ccd6", rx=16), k.ellipse(320, 200, 90, 16, "#dfe5eb"), k.rect(230, 250, 180, 140, k.CORAL),
          k.star(320, 300, 34, 14, "#ffffff"), k.rect(244, 210, 16, 250, "#ffffff", rx=8, opacity=0.4)]
    o += [k.path("M230,240 C160,240 160,340 230,340", "none", stroke="#c3ccd6", stroke_width=16),
          k.path("M410,240 C480,240 480,340 410,340", "none", stroke="#c3ccd6", stroke_width=16)]
    o += [k.rect(110, 76, 420, 80, "#ffffff", rx=40), k.text(320, 130, T(lang, "年度最佳房客", "Tenant of the Year"), 42 if lang == "zh" else 36, k.ACCENT, weight="bold")]
    o += [k.text(320, 376, "403", 36, "#ffffff", weight="bold")]
    return o


def default_picture(w, h):
    return [k.rect(0, 0, w, h, "#eef2f5"), k.rect(w * 0.3, h * 0.3, w * 0.4, h * 0.4, "#ffffff", rx=28),
            k.path(f"M{w * 0.34},{h * 0.64} L{w * 0.44},{h * 0.5} L{w * 0.52},{h * 0.58} L{w * 0.58},{h * 0.52} L{w * 0.66},{h * 0.64}Z", "#c9d3dc"),
            k.circle(w * 0.58, h * 0.4, min(w, h) * 0.04, "#c9d3dc")]


# Pictures whose writing changes with the language; they get a Post/<name>_EN variant.
HAS_TEXT = {"TenantTrophy", "MomMorningLotus", "MomMorningSunrise", "MomMorningTea", "CatePostcard", "BotPlantCard", "TrainTicket", "JCNote"}


def content_names(content_dir):
    """Picture names used by a content folder: post images and Image lines of the scripts."""
    posts, chats = set(), set()
    post_csv = os.path.join(content_dir, "CSV", "Post.csv")
    if os.path.exists(post_csv):
        with open(post_csv, encoding="utf-8-sig") as f:
            rows = list(csv.reader(f))
        header = rows[0] if rows else []
        col = next((i for i, h in enumerate(header) if h.strip().lower() in ("image", "imagename", "picture")), None)
        for r in rows[1:]:
            if col is not None and col < len(r) and r[col].strip():
                posts.add(r[col].strip())
    import json
    js = os.path.join(content_dir, "MessageJson")
    if os.path.isdir(js):
        for n in os.listdir(js):
            try:
                with open(os.path.join(js, n), encoding="utf-8-sig") as f:
                    data = json.load(f)
            except (ValueError, OSError):
                continue
            for node in data.get("Contents") or []:
                if node.get("ImageName"):
                    chats.add(node["ImageName"])
    return posts, chats


def main():
    check = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--check" else None
    k.clear_folder("Post")
    k.clear_folder("MessageImage")
    jobs = []
    for name, fn in POSTS.items():
        jobs.append(k.Job(f"Post/{name}", k.svg_doc(PW, PH, "".join(fn("zh")))))
        if name in HAS_TEXT:
            jobs.append(k.Job(f"Post/{name}_EN", k.svg_doc(PW, PH, "".join(fn("en")))))
    for name, fn in CHATS.items():
        body = fn("zh", MW, MH) if name in POSTS else fn("zh")
        jobs.append(k.Job(f"MessageImage/{name}", k.svg_doc(MW, MH, "".join(body))))
        if name in HAS_TEXT:
            body = fn("en", MW, MH) if name in POSTS else fn("en")
            jobs.append(k.Job(f"Post/{name}_EN", k.svg_doc(MW, MH, "".join(body))))
    jobs.append(k.Job("Post/Default", k.svg_doc(PW, PH, "".join(default_picture(PW, PH)))))
    jobs.append(k.Job("MessageImage/Default", k.svg_doc(MW, MH, "".join(default_picture(MW, MH)))))
    k.render_all(jobs)
    if check:
        posts, chats = content_names(check)
        missing = sorted(("Post/" + n) for n in posts - set(POSTS)) + sorted(("MessageImage/" + n) for n in chats - set(CHATS))
        for m in missing:
            print(f"not drawn yet: {m}", file=sys.stderr)
        return 1 if missing else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
