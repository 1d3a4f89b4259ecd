#!/usr/bin/env python3
"""The six ending scenes: calendar, door, room, lobby, gate and train, with the four figures
(Cate, Rainbow, Newbie, JC: see assets/STORY.md) and the props of each ending.

Writes under Ending/: one background per scene (<Scene>Scene, 1080x1920), the moving parts
(the calendar's turning page and the page beneath, the door closed and open, the ticket card,
the hand hint and the arrow), every figure and prop cropped to its box, and Ending/Layout.json
with each element's box in the 1080x1920 scene (left, top, width, height from the top-left).
The lower third of every scene stays quiet for the scene texts.
At the gate, the card reader sits 200 px left of and 300 px above the scene centre and the
card rests low in the middle, where the ending screen expects them.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402

W, H = 1080, 1920
FOLDER = "Ending"
TABLE_TOP = 1200
P = k.Palette(False)
jobs, layout = [], {"size": [W, H], "elements": {}}


def emit(name, box, body, defs=""):
    x, y, w, h = box
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
           + (f"<defs>{defs}</defs>" if defs else "") + "".join(body) + "</svg>")
    jobs.append(k.Job(f"{FOLDER}/{name}", svg))
    layout["elements"][name] = list(box)


def text_panel(y0=1300):
    """The soft band the scene texts rise over."""
    gid = k.uid("tp")
    return ([k.rect(0, y0, W, H - y0, f"url(#{gid})")],
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            f'<stop offset="0.25" stop-color="#ffffff" stop-opacity="0.85"/><stop offset="1" stop-color="#ffffff" stop-opacity="0.95"/></linearGradient>')


# ---------------------------------------------------------------- figures

LOOKS = {
    "catelin": dict(skin=k.SKIN[0], hair="#6c4545", top=k.CORAL, legs="#5b6773", scale=1.0, style="bob"),
    "JC": dict(skin=k.SKIN[1], hair="#362c47", top="#5b6773", legs="#2e3a46", scale=1.06, style="messy", glasses=True),
    "rainbowkingkong": dict(skin=k.SKIN[3], hair="#3a2a22", top=k.HONEY, legs="#4d5a66", scale=1.3, style="buzz", beard=True, apron=True),
    "newcomer": dict(skin=k.SKIN[2], hair="#e16381", top=k.LILAC, legs="#5da2c6", scale=0.9, style="cap"),
}


def figure(look, cx, base, wave=False, s=1.0):
    """A standing figure, feet at (cx, base); about 560 px tall at scale 1."""
    L = LOOKS[look]
    sc = L["scale"] * s
    o = []
    g = []
    wide = 1.25 if look == "rainbowkingkong" else 1.0
    # legs and shoes
    g += [k.rect(-44 * wide, -230, 38 * wide, 200, L["legs"], rx=16), k.rect(6 * wide, -230, 38 * wide, 200, L["legs"], rx=16),
          k.rect(-54 * wide, -44, 56 * wide, 34, "#ffffff", rx=16), k.rect(0, -44, 56 * wide, 34, "#ffffff", rx=16),
          k.rect(-54 * wide, -22, 56 * wide, 12, k.LINE, rx=6), k.rect(0, -22, 56 * wide, 12, k.LINE, rx=6)]
    # torso
    g.append(k.path(f"M{-78 * wide},-210 L{-70 * wide},-400 Q{-66 * wide},-440 {-20 * wide},-444 L{20 * wide},-444 "
                    f"Q{66 * wide},-440 {70 * wide},-400 L{78 * wide},-210Z", L["top"]))
    g.append(k.path(f"M{30 * wide},-444 Q{66 * wide},-440 {70 * wide},-400 L{78 * wide},-210 L{40 * wide},-210Z", k.shade(L["top"], 0.06), opacity=0.6))
    if L.get("apron"):
        g.append(k.rect(-50 * wide, -380, 100 * wide, 170, "#ffffff", rx=16))
        for i, c in enumerate([k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT]):
            g.append(k.rect(-50 * wide, -300 + i * 12, 100 * wide, 12, c))
    if look == "newcomer":
        g.append(k.star(24, -350, 18, 8, k.HONEY))
    if look == "catelin":
        g.append(k.rect(44, -330, 60, 70, "#fff3e6", rx=8))
        g.append(k.path("M50,-330 C52,-380 96,-380 98,-330", "none", stroke="#fff3e6", stroke_width=6))
        g.append(k.circle(74, -296, 14, "#f2a86b"))
    # arms
    arm = 30 * wide
    if wave:
        g.append(k.path(f"M{-70 * wide},-420 C{-120 * wide},-460 {-130 * wide},-520 {-120 * wide},-560", "none",
                        stroke=L["top"], stroke_width=arm, stroke_linecap="round"))
        g.append(k.circle(-120 * wide, -572, 20 * wide, L["skin"]))
    else:
        g.append(k.path(f"M{-72 * wide},-420 C{-92 * wide},-360 {-92 * wide},-300 {-86 * wide},-250", "none",
                        stroke=L["top"], stroke_width=arm, stroke_linecap="round"))
        g.append(k.circle(-86 * wide, -238, 18 * wide, L["skin"]))
    g.append(k.path(f"M{72 * wide},-420 C{92 * wide},-360 {92 * wide},-300 {86 * wide},-250", "none",
                    stroke=L["top"], stroke_width=arm, stroke_linecap="round"))
    g.append(k.circle(86 * wide, -238, 18 * wide, L["skin"]))
    # neck and head
    g.append(k.rect(-16, -470, 32, 36, k.shade(L["skin"], 0.05), rx=10))
    hr = 62 * (1.1 if look == "rainbowkingkong" else 1.0)
    hy = -470 - hr + 8
    if L["style"] == "bob":
        g.append(k.path(f"M{-hr - 10},{hy + 40} C{-hr - 14},{hy - 80} {hr + 14},{hy - 80} {hr + 10},{hy + 40} L{hr + 6},{hy + 56} L{-hr - 6},{hy + 56}Z", L["hair"]))
    g.append(k.circle(0, hy, hr, L["skin"]))
    g.append(k.circle(-hr + 4, hy + 6, 12, k.shade(L["skin"], 0.04)))
    g.append(k.circle(hr - 4, hy + 6, 12, k.shade(L["skin"], 0.04)))
    if L["style"] == "bob":
        g.append(k.path(f"M{-hr},{hy - 4} C{-hr},{hy - 70} {hr},{hy - 70} {hr},{hy - 4} C{hr * 0.4},{hy - 30} {-hr * 0.3},{hy - 24} {-hr},{hy - 4}Z", L["hair"]))
    elif L["style"] == "messy":
        g.append(k.path(f"M{-hr},{hy - 2} C{-hr - 6},{hy - 80} {hr + 6},{hy - 86} {hr},{hy - 6} L{hr * 0.6},{hy - 30} L{hr * 0.3},{hy - 18} "
                        f"L0,{hy - 34} L{-hr * 0.4},{hy - 20} L{-hr * 0.7},{hy - 32}Z", L["hair"]))
    elif L["style"] == "buzz":
        g.append(k.path(f"M{-hr + 2},{hy - 10} C{-hr + 6},{hy - 68} {hr - 6},{hy - 68} {hr - 2},{hy - 10} C{hr * 0.5},{hy - 40} {-hr * 0.5},{hy - 40} {-hr + 2},{hy - 10}Z", L["hair"], opacity=0.8))
    elif L["style"] == "cap":
        g.append(k.path(f"M{-hr - 2},{hy - 8} C{-hr},{hy - 76} {hr},{hy - 76} {hr + 2},{hy - 8}Z", "#ffffff"))
        g.append(k.rect(-hr - 8, hy - 16, hr * 2 + 50, 16, "#ffffff", rx=8))
        g.append(k.polygon([(-10, hy - 58), (10, hy - 58), (0, hy - 110)], k.HONEY))
        for i, c in enumerate([k.ROSE, k.LILAC, k.ACCENT_LIGHT]):
            g.append(k.path(f"M{-hr + 8 + i * 8},{hy - 30 - i * 6} q-30,10 -40,40", "none", stroke=c, stroke_width=8, stroke_linecap="round"))
        g.append(k.path(f"M{-hr + 4},{hy - 6} C{-hr * 0.4},{hy + 4} {-hr * 0.2},{hy - 8} 0,{hy - 6}", "none", stroke=L["hair"], stroke_width=10, stroke_linecap="round"))
    # face
    ey = hy + 6
    g += [k.circle(-22, ey, 7, k.INK), k.circle(22, ey, 7, k.INK), k.circle(-20, ey - 2, 2.4, "#ffffff"), k.circle(24, ey - 2, 2.4, "#ffffff")]
    if L.get("glasses"):
        g += [k.circle(-22, ey, 18, "none", stroke=k.INK, stroke_width=5), k.circle(22, ey, 18, "none", stroke=k.INK, stroke_width=5),
              k.line(-4, ey, 4, ey, k.INK, 5)]
    g.append(k.circle(-36, ey + 22, 9, k.ROSE, opacity=0.45))
    g.append(k.circle(36, ey + 22, 9, k.ROSE, opacity=0.45))
    if L.get("beard"):
        g.append(k.path(f"M{-hr + 10},{hy + 14} C{-hr + 16},{hy + hr + 20} {hr - 16},{hy + hr + 20} {hr - 10},{hy + 14} C{hr * 0.4},{hy + 40} {-hr * 0.4},{hy + 40} {-hr + 10},{hy + 14}Z", L["hair"]))
        g.append(k.path(f"M-16,{ey + 34} q16,12 32,0", "none", stroke="#ffffff", stroke_width=5, stroke_linecap="round"))
    else:
        g.append(k.path(f"M-16,{ey + 26} q16,16 32,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"))
    o.append(k.ellipse(cx, base - 6, 90 * sc * wide, 14 * sc, "#2e3a46", opacity=0.12))
    o.append(k.group(g, transform=f"translate({cx},{base}) scale({sc})"))
    return o


def fig_box(look, cx, base, s=1.0, wave=False):
    sc = LOOKS[look]["scale"] * s
    wide = 1.25 if look == "rainbowkingkong" else 1.0
    top = base - (700 if look == "newcomer" or wave else 650) * sc
    half = 150 * sc * wide
    return (int(cx - half), int(top), int(half * 2), int(base - top + 20))


# ---------------------------------------------------------------- props (ending room and train)

def giraffe_doll(x, y, s=1.0):
    body, spot = "#f6c65b", "#d9963e"
    g = [k.rect(-40, -70, 80, 70, body, rx=30), k.path("M-4,-60 C-6,-120 -18,-150 -10,-186 L18,-186 C22,-150 22,-120 24,-60Z", body),
         k.ellipse(8, -196, 32, 24, body), k.ellipse(32, -190, 16, 12, "#f8dca0"), k.circle(4, -204, 5, k.INK),
         k.rect(-6, -236, 6, 16, spot, rx=3), k.rect(12, -236, 6, 16, spot, rx=3), k.circle(-18, -40, 9, spot), k.circle(14, -30, 8, spot),
         k.circle(6, -120, 6, spot), k.circle(0, -160, 5, spot), k.rect(-40, -12, 24, 14, "#a8713c", rx=6), k.rect(16, -12, 24, 14, "#a8713c", rx=6),
         k.rect(-44, -78, 88, 12, k.ROSE, rx=6)]
    return [k.group(g, transform=f"translate({x},{y}) scale({s})")]


def cat_box(x, y):
    return [k.rect(x - 90, y - 110, 180, 110, "#e2b07a", rx=8), k.polygon([(x - 90, y - 110), (x - 20, y - 110), (x - 40, y - 150), (x - 110, y - 140)], "#f0c48f"),
            k.polygon([(x + 90, y - 110), (x + 20, y - 110), (x + 40, y - 150), (x + 110, y - 140)], "#f0c48f"),
            k.polygon([(x - 40, y - 110), (x - 28, y - 156), (x - 8, y - 120)], "#f2a86b"), k.polygon([(x + 40, y - 110), (x + 28, y - 156), (x + 8, y - 120)], "#f2a86b"),
            k.path(f"M{x - 44},{y - 110} C{x - 40},{y - 160} {x + 40},{y - 160} {x + 44},{y - 110}Z", "#f2a86b"),
            k.circle(x - 16, y - 124, 5, k.INK), k.circle(x + 16, y - 124, 5, k.INK)]


def toy_feather(x, y):
    return [k.line(x - 90, y, x + 60, y - 120, "#c48f5f", 8)] + [
        k.ellipse(x + 60 + dx, y - 120 + dy, 34, 12, c, transform=f"rotate({a} {x + 60 + dx} {y - 120 + dy})")
        for dx, dy, a, c in [(10, -16, -60, k.ROSE), (24, 0, -20, k.ACCENT_LIGHT), (14, 14, 20, k.HONEY), (-4, -20, -90, k.LILAC)]] + [
        k.circle(x - 70, y - 10, 16, k.CORAL)]


def trophy(x, y):
    return [k.rect(x - 40, y - 150, 80, 110, "#c3ccd6", rx=10), k.rect(x - 40, y - 126, 80, 48, k.CORAL, rx=2),
            k.star(x, y - 102, 16, 7, "#ffffff"), k.rect(x - 54, y - 40, 108, 18, "#aab4bf", rx=6),
            k.rect(x - 64, y - 24, 128, 24, k.WOOD, rx=6), k.path(f"M{x - 40},{y - 130} C{x - 70},{y - 130} {x - 70},{y - 86} {x - 40},{y - 86}", "none", stroke="#c3ccd6", stroke_width=10)]


def pies(x, y, n=5):
    o = [k.ellipse(x, y, 120, 22, "#ffffff"), k.ellipse(x, y - 4, 110, 18, "#f3f5f7")]
    for i in range(n):
        px = x - 80 + i * 40
        c = [k.RED, k.HONEY, k.SAGE, k.LILAC, k.ROSE][i % 5]
        o += [k.ellipse(px, y - 14, 18, 8, k.WOOD_DARK), k.ellipse(px, y - 18, 16, 7, "#ffe9c9"), k.circle(px, y - 20, 6, c)]
    return o


def laptop_closed(x, y):
    return [k.rect(x - 110, y - 150, 220, 150, "#c3ccd6", rx=14), k.rect(x - 98, y - 138, 196, 126, "#eef7fb", rx=8),
            k.rect(x - 80, y - 120, 70, 12, k.ACCENT, rx=6), k.rect(x - 80, y - 96, 120, 8, k.LINE, rx=4), k.rect(x - 80, y - 80, 90, 8, k.LINE, rx=4),
            k.path(f"M{x - 130},{y} L{x + 130},{y} L{x + 118},{y + 22} L{x - 118},{y + 22}Z", "#dfe5eb")]


def desk_object(x, y):  # a mug of pens and a stack of sketchbooks on the table
    return [k.rect(x - 90, y - 40, 140, 40, k.LAVENDER, rx=6), k.rect(x - 84, y - 70, 130, 30, k.SKY, rx=6),
            k.rect(x + 60, y - 90, 50, 90, "#ffffff", rx=10), k.line(x + 72, y - 90, x + 66, y - 130, k.CORAL, 8),
            k.line(x + 86, y - 90, x + 90, y - 136, k.ACCENT, 8), k.line(x + 98, y - 90, x + 106, y - 124, k.HONEY, 8)]


def poster(x, y, kind):
    o = [k.rect(x, y, 200, 260, "#ffffff", rx=10), k.rect(x + 12, y + 12, 176, 236, k.LAVENDER if kind == 1 else k.BUTTER, rx=6)]
    if kind == 1:  # the unicorn sticker, blown up
        o += [k.circle(x + 100, y + 140, 60, "#ffffff"), k.polygon([(x + 92, y + 84), (x + 108, y + 84), (x + 100, y + 30)], k.HONEY),
              k.circle(x + 80, y + 136, 7, k.INK), k.circle(x + 120, y + 136, 7, k.INK), k.ellipse(x + 100, y + 168, 26, 14, k.BLUSH)]
        for i, c in enumerate([k.ROSE, k.LILAC, k.ACCENT_LIGHT]):
            o.append(k.path(f"M{x + 60 - i * 6},{y + 100 + i * 10} q-24,30 -10,70", "none", stroke=c, stroke_width=10, stroke_linecap="round"))
    else:  # "Pitch Squad": four stars in a row under a rocket
        o += [k.path(f"M{x + 100},{y + 40} C{x + 130},{y + 70} {x + 130},{y + 130} {x + 116},{y + 160} L{x + 84},{y + 160} C{x + 70},{y + 130} {x + 70},{y + 70} {x + 100},{y + 40}Z", "#ffffff"),
              k.circle(x + 100, y + 100, 12, k.ACCENT_LIGHT), k.polygon([(x + 84), (y + 160)] and [(x + 84, y + 160), (x + 116, y + 160), (x + 100, y + 196)], k.CORAL)]
        for i in range(4):
            o.append(k.star(x + 40 + i * 40, y + 220, 14, 6, [k.CORAL, k.ACCENT, k.SAGE, k.LILAC][i]))
    return o


def polaroid(x, y, a=6):
    o = [k.rect(x, y, 130, 160, "#ffffff", rx=6), k.rect(x + 10, y + 10, 110, 108, k.LAVENDER, rx=2)]
    o += [k.circle(x + 45, y + 60, 18, k.SKIN[0]), k.circle(x + 85, y + 64, 16, k.SKIN[1]),
          k.path(f"M{x + 18},{y + 118} c8,-30 48,-34 54,0Z", k.ACCENT_LIGHT), k.path(f"M{x + 60},{y + 118} c6,-28 42,-28 48,0Z", k.CORAL)]
    for fx, fy, c in [(30, 26, k.HONEY), (100, 22, k.CORAL)]:
        o.append(k.star(x + fx, y + fy, 10, 4, c))
    return [k.group(o, transform=f"rotate({a} {x + 65} {y + 80})")]


def postcard(x, y, a=-5):
    o = [k.rect(x, y, 180, 124, "#ffffff", rx=6), k.rect(x + 10, y + 10, 100, 104, k.SKY, rx=3),
         k.path(f"M{x + 10},{y + 100} l34,-40 l26,26 l18,-14 l22,28 v14 h-100Z", k.SAGE), k.circle(x + 86, y + 34, 12, k.HONEY),
         k.rect(x + 124, y + 14, 42, 48, k.ROSE, rx=3)] + [k.rect(x + 122, y + 76 + i * 14, 46, 5, k.MUTED, rx=2) for i in range(3)]
    return [k.group(o, transform=f"rotate({a} {x + 90} {y + 62})")]


def couplets(x0, x1, y):
    o = []
    for x in (x0, x1):
        o.append(k.rect(x, y, 56, 400, "#e0504c", rx=4))
        for i in range(5):
            o.append(k.rect(x + 14, y + 30 + i * 76, 28, 28, "#f7cd5d", rx=3, transform=f"rotate(45 {x + 28} {y + 44 + i * 76})", opacity=0.9))
    return o


def bag(x, y):
    return [k.rect(x - 110, y - 150, 220, 150, k.ACCENT, rx=30), k.rect(x - 110, y - 150, 220, 40, k.shade(k.ACCENT, 0.05), rx=20),
            k.path(f"M{x - 50},{y - 150} C{x - 50},{y - 220} {x + 50},{y - 220} {x + 50},{y - 150}", "none", stroke=k.INK_SOFT, stroke_width=12),
            k.rect(x - 40, y - 96, 80, 44, k.ACCENT_LIGHT, rx=10), k.star(x + 70, y - 40, 16, 7, k.HONEY)]


def ticket(x, y, a=-8):
    return [k.group([k.path(f"M{x},{y} h240 v40 a16,16 0 0 0 0,32 v40 h-240 v-40 a16,16 0 0 0 0,-32Z", "#ffffff"),
                     k.rect(x + 20, y + 18, 110, 16, k.ACCENT, rx=8), k.rect(x + 20, y + 48, 150, 10, k.LINE, rx=5),
                     k.rect(x + 20, y + 68, 100, 10, k.LINE, rx=5), k.rect(x + 20, y + 88, 130, 10, k.LINE, rx=5),
                     k.line(x + 190, y + 8, x + 190, y + 104, k.LINE, 4, stroke_dasharray="8 8"), k.circle(x + 214, y + 86, 12, k.CORAL)],
                    transform=f"rotate({a} {x + 120} {y + 56})")]


def fruitpie(x, y):
    return [k.ellipse(x, y, 90, 20, "#ffffff"), k.ellipse(x, y - 16, 70, 22, k.WOOD_DARK), k.ellipse(x, y - 24, 64, 18, "#ffe9c9")] + [
        k.circle(x + dx, y - 26 + dy, 10, c) for dx, dy, c in [(-30, 0, k.RED), (0, -6, k.HONEY), (30, 0, k.SAGE), (-12, 8, k.LILAC), (14, 8, k.ROSE)]]


def hot_dog_burger(x, y):
    return [k.ellipse(x, y, 100, 16, "#ffffff"), k.rect(x - 90, y - 70, 180, 56, "#e9b873", rx=28),
            k.rect(x - 96, y - 64, 192, 26, "#d2573f", rx=13), k.rect(x - 84, y - 78, 168, 20, k.SAGE, rx=10),
            k.path(f"M{x - 80},{y - 52} q16,-10 32,0 q16,10 32,0 q16,-10 32,0 q16,10 32,0 q12,-8 16,0", "none", stroke=k.HONEY, stroke_width=6, stroke_linecap="round"),
            k.rect(x - 90, y - 38, 180, 30, "#f0c88a", rx=15), k.path(f"M{x - 90},{y - 66} C{x - 80},{y - 110} {x + 80},{y - 110} {x + 90},{y - 66}Z", "#f0c88a")]


def unicorn_hat(x, y):
    return [k.path(f"M{x - 80},{y} C{x - 80},{y - 110} {x + 80},{y - 110} {x + 80},{y}Z", "#ffffff"),
            k.rect(x - 90, y - 14, 220, 20, "#ffffff", rx=10), k.rect(x - 90, y - 4, 220, 10, k.LINE, rx=5),
            k.polygon([(x - 14, y - 86), (x + 14, y - 86), (x, y - 160)], k.HONEY),
            k.line(x - 8, y - 110, x + 8, y - 116, "#ffffff", 4), k.line(x - 5, y - 132, x + 5, y - 136, "#ffffff", 4)] + [
        k.path(f"M{x - 60 + i * 12},{y - 60 - i * 8} q-40,14 -50,60", "none", stroke=c, stroke_width=12, stroke_linecap="round")
        for i, c in enumerate([k.ROSE, k.LILAC, k.ACCENT_LIGHT])]


def small_radio(x, y):
    return [k.rect(x - 90, y - 110, 180, 110, k.CORAL, rx=22), k.circle(x - 40, y - 56, 34, "#fbe2d8"), k.circle(x - 40, y - 56, 18, k.shade(k.CORAL, 0.05)),
            k.rect(x + 10, y - 90, 60, 26, "#fff6ef", rx=6), k.circle(x + 24, y - 36, 10, "#fff6ef"), k.circle(x + 56, y - 36, 10, "#fff6ef"),
            k.line(x - 60, y - 110, x - 80, y - 170, k.MUTED, 5)]


def small_turtle(x, y):
    return [k.ellipse(x - 50, y - 8, 14, 8, "#b9e3c6"), k.ellipse(x + 40, y - 8, 14, 8, "#b9e3c6"), k.circle(x + 66, y - 40, 22, "#b9e3c6"),
            k.path(f"M{x - 70},{y - 10} C{x - 70},{y - 80} {x + 60},{y - 90} {x + 60},{y - 10}Z", k.SAGE),
            k.circle(x - 20, y - 46, 12, k.shade(k.SAGE, 0.1)), k.circle(x + 20, y - 50, 12, k.shade(k.SAGE, 0.1)),
            k.rect(x - 76, y - 18, 142, 12, k.shade(k.SAGE, 0.18), rx=6), k.circle(x + 72, y - 44, 5, k.INK)]


# ---------------------------------------------------------------- scenes

def calendar_scene():
    defs = k.linear("cw", "#fdf1e4", "#f4dcc6")
    bg = [k.rect(0, 0, W, H, "url(#cw)")]
    for x in range(0, W, 90):
        bg.append(k.rect(x + 30, 0, 30, H, "#f9e9d8", opacity=0.5))
    # the calendar board and rings, pages are elements
    bg += [k.circle(540, 300, 14, "#8d7460"), k.line(540, 300, 300, 380, "#8d7460", 4), k.line(540, 300, 780, 380, "#8d7460", 4),
           k.rect(240, 370, 600, 760, "#c48f5f", rx=24), k.rect(256, 386, 568, 728, "#e8d8c8", rx=16)]
    # morning light from a window on the left, a shelf with the chili pot and a clock on the right
    bg += [k.polygon([(0, 160), (150, 160), (420, 1240), (0, 1240)], "#fff8dd", opacity=0.45),
           k.rect(870, 520, 180, 18, "#c48f5f", rx=6), k.circle(960, 330, 70, "#ffffff"), k.circle(960, 330, 60, "#f3f5f7"),
           k.line(960, 330, 960, 288, k.INK_SOFT, 6), k.line(960, 330, 992, 346, k.INK_SOFT, 6), k.circle(960, 330, 7, k.CORAL),
           k.path("M890,520 L950,520 L944,462 L896,462Z", "#e58e6b"), k.rect(886, 452, 68, 14, "#cf7655", rx=5),
           k.path("M920,454 C918,420 922,404 920,390", "none", stroke="#5aa873", stroke_width=6, stroke_linecap="round"),
           k.ellipse(904, 410, 18, 8, "#7cc48f", transform="rotate(-30 904 410)"), k.ellipse(938, 402, 18, 8, "#7cc48f", transform="rotate(30 938 402)"),
           k.rect(980, 470, 40, 50, k.LAVENDER, rx=6), k.rect(1000, 440, 30, 80, k.SKY, rx=6)]
    tp, tdefs = text_panel(1240)
    emit("CalenderScene", (0, 0, W, H), bg + tp, defs + tdefs)

    def page(day_num, month_name, sub):
        o = [k.rect(270, 400, 540, 700, "#ffffff", rx=12), k.rect(270, 400, 540, 150, k.ACCENT, rx=12), k.rect(270, 500, 540, 50, k.ACCENT)]
        for i in range(8):
            o.append(k.rect(300 + i * 64, 384, 14, 40, "#9aa5b1", rx=7))
        o.append(k.text(540, 500, month_name, 72, "#ffffff", weight="bold"))
        o.append(k.text(540, 860, day_num, 300, k.RED if sub else k.INK, weight="bold"))
        o.append(k.rect(440, 930, 200, 14, k.LINE, rx=7))
        return o
    # The last story day is Monday 16 January; the page beneath is the day every ending's
    # calendar text names, Friday 20 January, the first (red) day of the Lunar New Year holiday.
    emit("Calender", (262, 376, 556, 732), page("16", "1", False))
    emit("CalenderNext", (262, 376, 556, 732), page("20", "1", True) + [k.star(720, 640, 40, 17, k.HONEY), k.path(k.heart_path(360, 640, 30), k.ROSE)])


def door_scene():
    defs = k.linear("dw", "#f8efe6", "#efdcc9") + k.linear("hall", "#fff3d6", "#f6d9a8")
    bg = [k.rect(0, 0, W, H, "url(#dw)"), k.rect(0, 1420, W, 500, "#e2c4a4"), k.rect(0, 1420, W, 16, "#cda884")]
    # doorway opening: the lit hallway behind
    bg += [k.rect(250, 330, 580, 1100, "#c48f5f", rx=10), k.rect(280, 360, 520, 1070, "url(#hall)"),
           k.rect(280, 1250, 520, 180, "#e9c79c"), k.rect(330, 420, 90, 160, "#ffffff", opacity=0.6, rx=8),
           k.circle(540, 420, 34, "#fff8e0"), k.circle(540, 420, 70, "#fff8e0", opacity=0.35),
           k.rect(640, 520, 110, 150, "#f4907a", opacity=0.5, rx=8)]
    # a shoe rack and a mat on our side
    bg += [k.ellipse(540, 1480, 330, 36, k.SAGE, opacity=0.8), k.rect(860, 1240, 180, 190, "#d9a877", rx=10), k.rect(872, 1290, 156, 10, "#b98452"),
           k.rect(884, 1260, 56, 26, k.CORAL, rx=10), k.rect(950, 1260, 56, 26, k.ACCENT_LIGHT, rx=10),
           k.rect(884, 1320, 56, 26, k.LILAC, rx=10), k.rect(950, 1320, 56, 26, "#ffffff", rx=10)]
    tp, tdefs = text_panel(1500)
    emit("DoorScene", (0, 0, W, H), bg + tp, defs + tdefs)
    door = [k.rect(280, 360, 520, 1070, "#e9a26f", rx=6), k.rect(320, 410, 440, 440, "#f0b484", rx=12), k.rect(320, 900, 440, 470, "#f0b484", rx=12),
            k.circle(730, 900, 20, "#f7cd5d"), k.rect(470, 560, 140, 54, "#ffffff", rx=10), k.text(540, 600, "403", 40, k.INK, weight="bold"),
            k.rect(520, 680, 40, 16, k.INK_SOFT, rx=8)]
    emit("Door", (280, 360, 520, 1070), door)
    # the door swings open towards us, to the left of its frame, clear of the doorway
    open_leaf = [k.polygon([(252, 332), (150, 270), (150, 1530), (252, 1432)], "#e9a26f"),
                 k.polygon([(236, 360), (166, 318), (166, 1480), (236, 1414)], "#f0b484"), k.circle(176, 900, 12, "#f7cd5d")]
    emit("DoorOpen", (140, 260, 120, 1280), open_leaf)
    for look, cx, base, wave in [("rainbowkingkong", 560, 1410, False), ("JC", 690, 1430, False), ("catelin", 420, 1445, True),
                                 ("newcomer", 760, 1450, True)]:
        x, y, w, h = fig_box(look, cx, base, 0.8, wave)
        # they stand in the hallway: whatever reaches past the door frame is hidden by it
        left, right = max(x, 282), min(x + w, 798)
        emit(f"opendoor_{look}", (left, y, right - left, h), figure(look, cx, base, wave, 0.8))


def room_scene():
    defs = k.linear("rw", "#fdf1e4", "#f6e2cf")
    bg = [k.rect(0, 0, W, 1150, "url(#rw)"), k.rect(0, 1150, W, 770, "#e8c9a6"), k.rect(0, 1150, W, 14, "#d7b18a")]
    for x in range(0, W, 90):
        bg.append(k.rect(x + 30, 0, 30, 1150, "#f9e9d8", opacity=0.5))
    # window with evening sky, string lights and a low table
    bg += [k.rect(360, 140, 360, 360, "#ffffff", rx=14), k.rect(378, 158, 324, 324, "#f9c9a8", rx=6), k.circle(540, 420, 60, "#ffe7a3"),
           k.rect(378, 400, 324, 82, "#e8a38b"), k.rect(534, 158, 12, 324, "#ffffff"), k.rect(378, 314, 324, 12, "#ffffff")]
    pts = [(0, 80), (180, 120), (360, 90), (540, 124), (720, 90), (900, 122), (1080, 86)]
    d = "M0,80 " + " ".join(f"Q{(a[0] + b[0]) / 2},{max(a[1], b[1]) + 24} {b[0]},{b[1]}" for a, b in zip(pts, pts[1:]))
    bg.append(k.path(d, "none", stroke="#8d7460", stroke_width=3))
    for i in range(1, 30):
        bg.append(k.ellipse(i * 36, 114 + (12 if i % 2 else 0), 6, 9, [k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.ROSE][i % 5]))
    # shelf on the right for giraffe, turtle and radio
    bg += [k.rect(780, 760, 270, 22, "#c48f5f", rx=6), k.rect(30, 760, 300, 22, "#c48f5f", rx=6)]
    # the low table
    bg += [k.ellipse(540, 1330, 420, 60, "#2e3a46", opacity=0.1), k.rect(140, 1200, 800, 70, "#d9a877", rx=30),
           k.rect(140, 1240, 800, 30, "#c48f5f", rx=14), k.rect(200, 1270, 36, 100, "#b98452", rx=10), k.rect(844, 1270, 36, 100, "#b98452", rx=10)]
    tp, tdefs = text_panel(1450)
    emit("RoomScene", (0, 0, W, H), bg + tp, defs + tdefs)
    # fixed members
    emit("giraffe", (820, 500, 160, 270), giraffe_doll(900, 765, 1.05))
    emit("turtle", (40, 650, 170, 115), small_turtle(120, 762))
    emit("radio", (190, 580, 200, 185), small_radio(290, 762))
    # wall things by flags
    emit("polaroid", (740, 200, 180, 200), polaroid(760, 215))
    emit("postcard", (150, 230, 200, 160), postcard(160, 245))
    emit("poster01", (40, 420, 210, 270), poster(45, 425, 1))
    emit("poster02", (830, 430, 210, 270), poster(835, 435, 2))
    emit("spring_couplets", (280, 120, 520, 430), couplets(290, 734, 130))
    # figures around the table
    # three stand behind the table (cut at its top edge, so the table hides their legs), the
    # fourth stands at its right end
    for look, cx, base, behind in [("catelin", 250, 1330, True), ("JC", 450, 1320, True), ("rainbowkingkong", 690, 1330, True),
                                   ("newcomer", 950, 1440, False)]:
        x, y, w, h = fig_box(look, cx, base, 0.85, look == "newcomer")
        if behind:
            h = TABLE_TOP + 4 - y
        emit(f"room_{look}", (x, y, w, h), figure(look, cx, base, look == "newcomer", 0.85))
    # things on the table and the floor
    emit("dessert_miniatures", (400, 1130, 260, 110), pies(530, 1210))
    emit("trophy", (650, 1040, 150, 170), trophy(725, 1205))
    emit("laptop", (420, 1040, 280, 190), laptop_closed(560, 1205))
    emit("desk_object", (690, 1060, 240, 150), desk_object(780, 1205))
    emit("giraffe_doll", (250, 980, 150, 240), giraffe_doll(320, 1210, 0.9))
    emit("toy_allet", (40, 1240, 300, 230), toy_feather(160, 1430))
    emit("cat_box", (30, 1250, 270, 200), cat_box(160, 1440))


def lobby_scene():
    defs = k.linear("lw", "#eaf4fa", "#d5ebf6")
    bg = [k.rect(0, 0, W, H, "url(#lw)"), k.rect(0, 1250, W, 670, "#e7ecf0"), k.rect(0, 1250, W, 12, "#cfd7df")]
    # the station hall: big arched windows and the departure board
    for x in (60, 400, 740):
        bg += [k.path(f"M{x},700 L{x},300 A140,140 0 0 1 {x + 280},300 L{x + 280},700Z", "#ffffff"),
               k.path(f"M{x + 14},690 L{x + 14},304 A126,126 0 0 1 {x + 266},304 L{x + 266},690Z", "#bfe0f0")]
    bg += [k.rect(220, 760, 640, 230, k.INK, rx=20)]
    for i in range(4):
        bg += [k.rect(250, 790 + i * 48, 120, 28, "#f6c65b", rx=6), k.rect(390, 790 + i * 48, 300, 28, "#5b6773", rx=6),
               k.rect(710, 790 + i * 48, 120, 28, "#7ee0c6" if i else k.CORAL, rx=6)]
    # the four friends waving goodbye (the lobby appears only when all four are close)
    figs = []
    for look, cx, base in [("catelin", 230, 1420), ("JC", 440, 1400), ("rainbowkingkong", 660, 1400), ("newcomer", 870, 1430)]:
        figs += figure(look, cx, base, True, 0.8)
    tp, tdefs = text_panel(1480)
    emit("LobbyScene", (0, 0, W, H), bg + figs + tp, defs + tdefs)


def gate_scene():
    defs = k.linear("gw", "#eef3f7", "#dde7ee")
    bg = [k.rect(0, 0, W, H, "url(#gw)"), k.rect(0, 1050, W, 870, "#e3e8ec")]
    # platform signs overhead
    bg += [k.rect(120, 120, 840, 120, k.ACCENT, rx=20), k.rect(150, 150, 60, 60, "#ffffff", rx=12)]
    bg += [k.path("M170,180 L200,180 M188,166 L202,180 L188,194", "none", stroke=k.ACCENT, stroke_width=8, stroke_linecap="round")]
    for i in range(3):
        bg.append(k.rect(240 + i * 200, 162, 160, 36, "#ffffff", rx=18, opacity=0.85))
    # floor tiles, a train pictogram on the sign and travellers far behind the gates
    for y in range(1120, 1920, 100):
        bg.append(k.line(0, y, W, y, "#d5dce2", 3))
    for x in range(-200, W + 200, 160):
        bg.append(k.line(540 + (x - 540) * 0.4, 1050, x, 1920, "#d5dce2", 3))
    bg += [k.rect(880, 140, 60, 60, "#ffffff", rx=12), k.rect(892, 150, 36, 34, k.ACCENT, rx=8), k.rect(898, 156, 24, 12, "#ffffff", rx=3),
           k.circle(900, 190, 4, k.ACCENT), k.circle(920, 190, 4, k.ACCENT)]
    for x, c, hgt in [(220, "#c3ccd6", 150), (330, "#cfd7df", 170), (760, "#c3ccd6", 160), (860, "#cfd7df", 140)]:
        bg += [k.circle(x, 560 - hgt, 26, c), k.rect(x - 30, 590 - hgt, 60, hgt, c, rx=24)]
    # three ticket gates; the reader of the middle-left gate is the card's target
    for gx in (100, 500, 900):
        bg += [k.rect(gx - 70, 640, 140, 560, "#c3ccd6", rx=24), k.rect(gx - 70, 640, 140, 80, "#aab4bf", rx=24),
               k.rect(gx - 56, 740, 112, 40, "#2e3a46", rx=10)]
    bg += [k.rect(160, 860, 280, 46, "#f4907a", rx=23, opacity=0.9), k.rect(560, 860, 280, 46, "#f4907a", rx=23, opacity=0.9)]
    # the reader at 200 left of / 300 above the centre: (340, 660) from the top-left
    bg += [k.rect(250, 590, 180, 140, "#ffffff", rx=22), k.rect(262, 602, 156, 116, k.ACCENT_LIGHT, rx=16),
           k.circle(340, 660, 40, "none", stroke="#ffffff", stroke_width=8), k.circle(340, 660, 22, "none", stroke="#ffffff", stroke_width=8),
           k.circle(340, 660, 6, "#ffffff")]
    tp, tdefs = text_panel(1500)
    emit("GateScene", (0, 0, W, H), bg + tp, defs + tdefs)
    card = [k.rect(0, 0, 300, 190, k.ACCENT, rx=22), k.rect(0, 130, 300, 60, k.shade(k.ACCENT, 0.05), rx=22),
            k.rect(24, 24, 60, 44, k.HONEY, rx=8), k.rect(24, 96, 170, 16, "#ffffff", rx=8, opacity=0.8),
            k.circle(250, 56, 24, "#ffffff", opacity=0.4), k.star(250, 150, 18, 8, "#ffffff")]
    emit("Card", (0, 0, 300, 190), card)
    hand = [k.path("M60,20 C60,6 84,6 84,20 L84,110 L96,104 C110,98 122,104 122,118 L122,190 C122,220 100,240 74,240 L58,240 "
                   "C36,240 20,226 14,206 L2,160 C-2,146 12,136 24,144 L36,156 L36,20Z", "#ffe0c8", stroke=k.INK_SOFT, stroke_width=6)]
    emit("Card_Hand", (-10, 0, 140, 250), hand)
    arrow = [k.path("M40,260 L40,70", "none", stroke="#ffffff", stroke_width=22, stroke_linecap="round", stroke_dasharray="2 40"),
             k.path("M10,90 L40,40 L70,90", "none", stroke="#ffffff", stroke_width=16, stroke_linecap="round", stroke_linejoin="round")]
    arrow_shadow = [k.group(arrow, transform="translate(2,4)", opacity=0.25)]
    emit("arrow_hint", (0, 20, 80, 260), [k.group([a.replace('"#ffffff"', '"#2e3a46"') for a in arrow], transform="translate(2,4)", opacity=0.2)] + arrow)
    del arrow_shadow


def train_scene():
    defs = k.linear("sky2", "#bfe4f3", "#eaf6fb") + k.linear("tw", "#f7f3ee", "#ece4da")
    bg = [k.rect(0, 0, W, H, "url(#tw)")]
    # the big window with fields and the sea of the east coast passing by
    bg += [k.rect(60, 180, 960, 640, "#ffffff", rx=60), k.rect(84, 204, 912, 592, "url(#sky2)", rx=44)]
    bg += [k.path("M84,600 Q300,520 540,580 Q780,640 996,560 L996,796 L84,796Z", "#9fd3b6"),
           k.path("M84,680 Q360,640 600,690 Q820,730 996,680 L996,796 L84,796Z", "#7fbf9b"),
           k.path("M84,520 Q260,420 420,520 Q520,460 640,520 L640,560 L84,560Z", "#c9dfe9"),
           k.circle(820, 330, 54, "#fff1b8")]
    for cx, cy in [(260, 320), (560, 280)]:
        bg.append(k.group([k.ellipse(cx, cy, 80, 30, "#ffffff"), k.circle(cx - 30, cy - 20, 32, "#ffffff"), k.circle(cx + 24, cy - 26, 40, "#ffffff")]))
    # the seat back and the small table under the window
    bg += [k.rect(0, 900, W, 1020, "#eae3da"), k.rect(0, 900, W, 30, "#ddd3c7")]
    for x0 in (50, 570):  # two seats facing us, white covers on the headrests
        bg += [k.rect(x0, 960, 460, 640, "#5da2c6", rx=70), k.rect(x0 + 360, 960, 100, 640, "#4d8fb2", rx=50, opacity=0.5),
               k.rect(x0 + 60, 990, 340, 130, "#ffffff", rx=30), k.rect(x0 + 60, 1100, 340, 20, "#e9eef2", rx=10),
               k.rect(x0 - 10, 1480, 480, 140, "#4d8fb2", rx=50)]
    bg += [k.rect(100, 860, 880, 50, "#d9a877", rx=20), k.rect(100, 890, 880, 20, "#c48f5f", rx=10)]
    tp, tdefs = text_panel(1500)
    emit("TrainScene", (0, 0, W, H), bg + tp, defs + tdefs)
    emit("bag", (90, 1160, 310, 260), bag(260, 1400))
    emit("ticket", (150, 740, 300, 160), ticket(170, 770))
    emit("fruitpie", (480, 760, 200, 145), fruitpie(580, 880))
    emit("hot_dog_burger", (700, 760, 230, 140), hot_dog_burger(815, 880))
    emit("unicorn_hat", (620, 1180, 280, 240), unicorn_hat(740, 1400))


def main():
    k.clear_folder(FOLDER)
    calendar_scene()
    door_scene()
    room_scene()
    lobby_scene()
    gate_scene()
    train_scene()
    layout["gate"] = {"reader_center_from_scene_centre": [-200, 300], "reader_center_px_from_top_left": [340, 660]}
    k.render_all(jobs)
    with open(os.path.join(k.ASSETS, FOLDER, "Layout.json"), "w") as f:
        json.dump(layout, f, indent=1, sort_keys=True)
        f.write("\n")
    with open(os.path.join(k.ASSETS, FOLDER, "Scenes.json"), "w") as f:
        json.dump(scenes_template(layout["elements"]), f, indent=1)
        f.write("\n")
    preview()


# Each scene group's elements, back to front, after its background picture.
SCENE_ELEMENTS = {
    "CalenderScene": ["CalenderNext", "Calender"],
    "DoorScene": ["opendoor_rainbowkingkong", "opendoor_JC", "opendoor_catelin", "opendoor_newcomer", "Door", "DoorOpen"],
    "RoomScene": ["spring_couplets", "polaroid", "postcard", "poster01", "poster02", "giraffe", "turtle", "radio",
                  "room_catelin", "room_JC", "room_rainbowkingkong", "laptop", "desk_object", "dessert_miniatures", "trophy",
                  "giraffe_doll", "room_newcomer", "toy_allet", "cat_box"],
    "LobbyScene": [],
    "GateScene": ["arrow_hint", "Card", "Card_Hand"],
    "TrainScene": ["ticket", "fruitpie", "hot_dog_burger", "bag", "unicorn_hat"],
}
# Where the gate's moving parts rest, in scene pixels from the top-left (their centres): the card
# low in the middle (the ending screen puts it back there), the hand on it, the arrow towards the reader.
GATE_CENTRES = {"Card": (418, 1674), "Card_Hand": (470, 1760), "arrow_hint": (372, 1180)}


def scenes_template(elements):
    """Ending/Scenes: the six scene groups, named as the ending screen's fields, each with its
    background and its elements (named as the fields too). All start shown except the open
    door; the screen shows and hides the rest."""
    groups = []
    for scene, names in SCENE_ELEMENTS.items():
        kids = [{"name": "Picture", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                 "components": [{"type": "Image", "image": f"{FOLDER}/{scene}"}]}]
        for n in names:
            x, y, w, h = elements[n]
            if n in GATE_CENTRES:
                cx, cy = GATE_CENTRES[n]
                rect = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5], "anchoredPosition": [cx, -cy], "sizeDelta": [w, h]}
                if n == "arrow_hint":
                    rect["localScale"] = [1.6, 1.6]
                    rect["rotation"] = 4
            else:
                rect = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [x, -y], "sizeDelta": [w, h]}
            node = {"name": n, "rect": rect, "components": [{"type": "Image", "image": f"{FOLDER}/{n}"}]}
            if n == "DoorOpen":
                node["active"] = False
            kids.append(node)
        groups.append({"name": scene, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": kids})
    return {"name": "Scenes", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [W, H]},
            "children": groups}


def preview():
    """Whole scenes with every element shown (build/art-preview/Ending_<Scene>.png)."""
    import subprocess
    out_dir = os.path.join(k.ROOT, "build", "art-preview")
    os.makedirs(out_dir, exist_ok=True)
    scenes = {
        "CalenderScene": ["Calender"],
        "DoorScene": ["opendoor_rainbowkingkong", "opendoor_JC", "opendoor_catelin", "opendoor_newcomer", "DoorOpen"],
        "RoomScene": ["spring_couplets", "polaroid", "postcard", "poster01", "poster02", "giraffe", "turtle", "radio",
                      "room_JC", "room_rainbowkingkong", "room_catelin", "room_newcomer", "dessert_miniatures", "trophy",
                      "giraffe_doll", "toy_allet"],
        "RoomScene_alone": ["spring_couplets", "polaroid", "postcard", "poster01", "giraffe", "turtle", "radio",
                            "laptop", "desk_object", "cat_box"],
        "LobbyScene": [],
        "GateScene": ["Card", "Card_Hand", "arrow_hint"],
        "TrainScene": ["ticket", "fruitpie", "hot_dog_burger", "bag", "unicorn_hat"],
    }
    place = {"Card": (268, 1580), "Card_Hand": (380, 1640), "arrow_hint": (300, 1200)}
    for scene, elems in scenes.items():
        bg = scene.split("_")[0]
        parts = [f'<image x="0" y="0" width="{W}" height="{H}" href="{k.data_uri(f"{FOLDER}/{bg}")}"/>']
        for e in elems:
            x, y, w, h = layout["elements"][e]
            if e in place:
                x, y = place[e]
            parts.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="{k.data_uri(f"{FOLDER}/{e}")}"/>')
        svg_path = os.path.join(out_dir, f"Ending_{scene}.svg")
        with open(svg_path, "w") as f:
            f.write(k.svg_doc(W, H, "".join(parts)))
        subprocess.run(["rsvg-convert", "-w", "360", "-o", svg_path[:-4] + ".png", svg_path], check=True)


if __name__ == "__main__":
    main()
