#!/usr/bin/env python3
"""Achievement icons: sixteen round badges, the folder's default and the icon of an achievement
not yet earned. Each badge is a pastel disc in a white ring with one flat symbol from the
story (see the achievement table's names in assets/CSV/Achievement and assets/STORY.md).

Writes Achievement/Achievement001..016, Achievement/Default and Achievement/Disabled (256x256).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402


def badge(bg, ring, symbol, muted=False):
    fid = k.uid("sh")
    gid = k.uid("g")
    defs = k.soft_shadow_filter(fid, blur=5, dy=4, opacity=0.18) + k.linear(gid, k.light(bg, 0.04), k.shade(bg, 0.04))
    body = [k.circle(128, 124, 112, "#ffffff", filter=f"url(#{fid})"), k.circle(128, 124, 100, ring),
            k.circle(128, 124, 88, f"url(#{gid})"),
            k.path("M52,96 A84,84 0 0 1 170,46", "none", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.45)]
    body += symbol
    if not muted:
        for sx, sy, r in [(206, 56, 10), (40, 186, 7)]:
            body.append(k.star(sx, sy, r * 1.8, r * 0.75, k.HONEY))
    return k.svg_doc(256, 256, "".join(body), defs)


def sym_box():  # moved in: a cardboard box with a heart
    return [k.rect(74, 102, 108, 80, "#e2b07a", rx=8), k.polygon([(74, 102), (128, 102), (116, 82), (62, 82)], "#f0c48f"),
            k.polygon([(182, 102), (128, 102), (140, 82), (194, 82)], "#f0c48f"), k.rect(120, 102, 16, 80, "#f6dcb8"),
            k.path(k.heart_path(100, 144, 14), k.ROSE)]


def sym_salt():
    return [k.rect(98, 86, 60, 100, "#ffffff", rx=18), k.rect(98, 70, 60, 28, k.ACCENT_LIGHT, rx=12),
            k.circle(116, 80, 3, "#ffffff"), k.circle(128, 78, 3, "#ffffff"), k.circle(140, 80, 3, "#ffffff"),
            k.rect(108, 120, 40, 30, k.LINE, rx=8), k.path("M118,176 q10,-8 20,0", "none", stroke=k.MUTED, stroke_width=4)]


def sym_seedling():
    return [k.path("M88,150 L168,150 L158,196 L98,196Z", "#e58e6b"), k.rect(82, 140, 92, 18, "#cf7655", rx=6),
            k.path("M128,142 C126,120 130,104 128,90", "none", stroke="#5aa873", stroke_width=7, stroke_linecap="round"),
            k.ellipse(106, 100, 24, 11, "#7cc48f", transform="rotate(-30 106 100)"),
            k.ellipse(150, 92, 24, 11, "#7cc48f", transform="rotate(30 150 92)")]


def sym_cat():
    fur = "#f2a86b"
    return [k.polygon([(82, 110), (92, 62), (120, 96)], fur), k.polygon([(174, 110), (164, 62), (136, 96)], fur),
            k.ellipse(128, 136, 58, 50, fur), k.circle(108, 128, 7, k.INK), k.circle(148, 128, 7, k.INK),
            k.path("M122,146 l6,6 l6,-6Z", k.CORAL), k.rect(100, 178, 56, 12, k.ACCENT_LIGHT, rx=6)]


def sym_fireworks():
    o = []
    for fx, fy, c, r in [(104, 104, k.CORAL, 34), (156, 128, k.HONEY, 30), (118, 162, k.ACCENT, 22)]:
        for a in range(0, 360, 36):
            t = math.radians(a)
            o.append(k.line(fx + r * 0.35 * math.cos(t), fy + r * 0.35 * math.sin(t), fx + r * math.cos(t), fy + r * math.sin(t), c, 6))
    return o


def sym_postcard():
    return [k.group([k.rect(70, 90, 116, 80, "#ffffff", rx=6), k.rect(78, 98, 56, 64, k.SKY, rx=3),
                     k.path("M78,150 l20,-24 l16,16 l20,-20 v40 h-56Z", k.SAGE), k.rect(146, 98, 30, 34, k.ROSE, rx=3),
                     k.rect(144, 140, 34, 5, k.MUTED, rx=2), k.rect(144, 152, 26, 5, k.MUTED, rx=2)],
                    transform="rotate(-8 128 130)")]


def sym_watering():
    return [k.path("M84,112 L152,112 L148,178 L88,178Z", k.ACCENT_LIGHT), k.path("M152,126 L194,98", "none", stroke=k.ACCENT_LIGHT, stroke_width=12, stroke_linecap="round"),
            k.path("M98,112 C98,84 138,84 138,112", "none", stroke=k.shade(k.ACCENT_LIGHT, 0.1), stroke_width=8),
            k.circle(196, 120, 5, k.ACCENT), k.circle(190, 138, 5, k.ACCENT), k.circle(206, 134, 4, k.ACCENT)]


def sym_printer():
    return [k.rect(96, 70, 64, 40, "#ffffff", rx=4), k.rect(74, 100, 108, 56, k.INK_SOFT, rx=14), k.circle(164, 116, 5, "#7ee0c6"),
            k.rect(92, 140, 72, 52, "#ffffff", rx=4), k.rect(102, 154, 50, 5, k.LINE, rx=2), k.rect(102, 166, 36, 5, k.LINE, rx=2),
            k.path("M160,150 l16,20 l-20,8", "none", stroke=k.CORAL, stroke_width=5, stroke_linecap="round")]


def sym_hotdog():
    return [k.group([k.rect(66, 112, 124, 44, "#e9b873", rx=22), k.rect(60, 118, 136, 20, "#d2573f", rx=10),
                     k.path("M72,126 q12,-8 24,0 q12,8 24,0 q12,-8 24,0 q12,8 24,0 q10,-6 16,0", "none", stroke=k.HONEY, stroke_width=5, stroke_linecap="round"),
                     k.rect(66, 136, 124, 28, "#f0c88a", rx=14)], transform="rotate(-12 128 138)")]


def sym_ticket():
    return [k.group([k.path("M68,96 h120 v22 a12,12 0 0 0 0,24 v22 h-120 v-22 a12,12 0 0 0 0,-24Z", "#ffffff"),
                     k.rect(80, 106, 60, 10, k.ACCENT, rx=5), k.rect(80, 124, 80, 6, k.LINE, rx=3), k.rect(80, 138, 50, 6, k.LINE, rx=3),
                     k.line(160, 100, 160, 160, k.LINE, 3, stroke_dasharray="6 6"), k.circle(174, 150, 8, k.CORAL)],
                    transform="rotate(-10 128 130)")]


def sym_frame():
    return [k.rect(78, 74, 100, 110, "#c48f5f", rx=6), k.rect(88, 84, 80, 90, "#ffffff", rx=3),
            k.circle(128, 118, 18, k.HONEY), k.path("M88,174 l24,-30 l18,18 l14,-12 l24,24Z", k.LILAC),
            k.star(178, 84, 16, 7, k.CORAL)]


def sym_couplets():
    return [k.rect(80, 70, 32, 120, "#e0504c", rx=4), k.rect(144, 70, 32, 120, "#e0504c", rx=4),
            k.rect(104, 104, 48, 48, "#e0504c", rx=6, transform="rotate(45 128 128)"),
            k.rect(114, 114, 28, 28, k.HONEY, rx=3, transform="rotate(45 128 128)")] + \
        [k.circle(96, 90 + i * 30, 6, k.HONEY) for i in range(4)] + [k.circle(160, 90 + i * 30, 6, k.HONEY) for i in range(4)]


def sym_laptop():
    return [k.rect(78, 80, 100, 70, "#c3ccd6", rx=10), k.rect(86, 88, 84, 54, "#eef7fb", rx=5), k.rect(94, 96, 34, 8, k.ACCENT, rx=4),
            k.rect(94, 112, 56, 5, k.LINE, rx=2), k.rect(94, 122, 44, 5, k.LINE, rx=2),
            k.path("M66,150 L190,150 L182,166 L74,166Z", "#dfe5eb"), k.star(164, 120, 12, 5, k.HONEY)]


def sym_trophy():
    return [k.rect(102, 76, 52, 70, "#c3ccd6", rx=8), k.rect(102, 90, 52, 30, k.CORAL, rx=2), k.rect(96, 146, 64, 12, "#aab4bf", rx=4),
            k.rect(88, 158, 80, 22, k.WOOD, rx=6), k.star(128, 105, 12, 5, "#ffffff"),
            k.path("M102,92 C84,92 84,122 102,122", "none", stroke="#c3ccd6", stroke_width=7)]


def sym_potluck():
    return [k.ellipse(128, 150, 70, 20, "#aab4bf"), k.path("M62,120 L194,120 L184,152 Q128,170 72,152Z", k.CORAL),
            k.rect(56, 112, 144, 16, k.shade(k.CORAL, 0.06), rx=8), k.rect(116, 98, 24, 12, k.INK_SOFT, rx=6)] + \
        [k.path(f"M{x},92 c-8,-12 8,-18 0,-32", "none", stroke="#ffffff", stroke_width=6, stroke_linecap="round") for x in (104, 128, 152)]


def sym_home():
    return [k.path("M70,124 L128,74 L186,124 L186,186 L70,186Z", "#ffffff"), k.polygon([(60, 126), (128, 66), (196, 126), (184, 136), (128, 88), (72, 136)], k.CORAL),
            k.path(k.heart_path(128, 146, 22), k.ROSE)]


def sym_chili():
    return [k.path("M92,160 L164,160 L156,196 L100,196Z", "#e58e6b"), k.rect(86, 150, 84, 16, "#cf7655", rx=6),
            k.path("M128,152 C126,120 130,96 128,70", "none", stroke="#5aa873", stroke_width=6, stroke_linecap="round"),
            k.ellipse(106, 96, 20, 9, "#7cc48f", transform="rotate(-30 106 96)"), k.ellipse(150, 88, 20, 9, "#7cc48f", transform="rotate(30 150 88)")] + \
        [k.path(f"M{x},{y} c10,2 12,22 3,46 c-3,8 -8,8 -9,0 c-3,-18 -6,-36 6,-46Z", "#e84a3f", transform=f"rotate({a} {x} {y})")
         for x, y, a in [(110, 110, 15), (146, 104, -15), (128, 86, 0)]]


def sym_cat_hat():
    return sym_cat() + [k.polygon([(110, 92), (146, 92), (128, 52)], k.ACCENT_LIGHT), k.circle(128, 50, 6, "#ffffff"),
                        k.rect(106, 86, 44, 10, "#ffffff", rx=5), k.circle(122, 76, 3.5, k.HONEY), k.circle(132, 66, 3.5, k.CORAL)]


def sym_quiet():  # a phone set to quiet: a crescent moon on its screen
    return [k.rect(90, 66, 76, 126, k.INK_SOFT, rx=16), k.rect(98, 78, 60, 100, "#eef7fb", rx=8), k.circle(128, 126, 22, k.HONEY),
            k.circle(138, 118, 20, "#eef7fb"), k.star(112, 98, 6, 2.5, k.HONEY), k.rect(116, 70, 24, 4, "#ffffff", rx=2)]


def sym_red_envelope():
    return [k.rect(90, 70, 76, 116, "#e0504c", rx=10), k.path("M90,80 Q128,118 166,80 L166,70 Q166,70 90,70Z", "#c84340"),
            k.circle(128, 104, 16, k.HONEY), k.rect(122, 98, 12, 12, "#e0504c", rx=2), k.star(176, 82, 14, 6, k.HONEY)]


def sym_lantern_poster():
    return [k.rect(84, 62, 88, 124, "#ffffff", rx=6), k.rect(92, 70, 72, 108, "#1f2a4a", rx=4), k.ellipse(128, 120, 22, 24, "#e0504c"),
            k.rect(118, 94, 20, 6, k.HONEY, rx=2), k.rect(118, 140, 20, 6, k.HONEY, rx=2), k.circle(150, 84, 6, "#fff4cf"),
            k.path("M150,168 l10,10 l20,-24", "none", stroke=k.SAGE, stroke_width=7, stroke_linecap="round")]


def sym_train(gifts):
    o = [k.rect(64, 88, 128, 80, "#ffffff", rx=24), k.rect(64, 140, 128, 28, k.ACCENT, rx=10), k.rect(80, 100, 36, 30, k.SKY, rx=6),
         k.rect(124, 100, 36, 30, k.SKY, rx=6), k.rect(168, 104, 16, 26, k.SKY, rx=5), k.circle(92, 176, 10, k.INK_SOFT), k.circle(164, 176, 10, k.INK_SOFT),
         k.line(50, 188, 206, 188, k.MUTED, 5)]
    if gifts:
        o += [k.rect(84, 56, 30, 26, k.CORAL, rx=4), k.rect(96, 56, 6, 26, k.HONEY), k.rect(122, 62, 26, 20, k.LILAC, rx=4),
              k.rect(154, 52, 22, 30, k.SAGE, rx=4)]
    else:
        o += [k.circle(98, 116, 9, k.SKIN[1]), k.circle(98, 104, 9, "#362c47")]
        o += [k.circle(176, 62, 16, "#fff4cf"), k.circle(184, 56, 14, k.SKY)]
    return o


def sym_desk():
    return [k.rect(70, 70, 116, 100, "#c48f5f", rx=8), k.rect(78, 78, 100, 84, "#efe3d3", rx=5),
            k.group([k.rect(86, 86, 36, 42, "#ffffff", rx=2), k.rect(90, 90, 28, 26, k.LAVENDER)], transform="rotate(-6 104 107)"),
            k.group([k.rect(126, 88, 44, 30, "#ffffff", rx=2), k.rect(130, 92, 20, 22, k.SKY)], transform="rotate(5 148 103)"),
            k.rect(92, 134, 30, 22, k.BUTTER, rx=2), k.rect(136, 126, 12, 32, "#e0504c", rx=2), k.rect(154, 126, 12, 32, "#e0504c", rx=2),
            k.rect(60, 176, 136, 12, k.WOOD_DARK, rx=6)]


BADGES = [  # (background, ring, symbol) in achievement order, after the achievement table
    (k.PEACH, k.CORAL, sym_box),                        # 1 New Tenant
    (k.SKY, k.ACCENT_LIGHT, sym_postcard),              # 2 Postmarked Tainan
    (k.LAVENDER, k.LILAC, sym_fireworks),               # 3 Three, Two, One
    (k.MINT, k.SAGE, sym_chili),                        # 4 Green Thumb
    (k.SKY, k.ACCENT, sym_ticket),                      # 5 Ticket Ninja
    (k.BUTTER, k.HONEY, sym_cat_hat),                   # 6 Number One Fan
    (k.LAVENDER, k.LILAC, sym_quiet),                   # 7 The Quiet Type
    (k.BUTTER, k.HONEY, sym_couplets),                  # 8 Words for Spring
    (k.BLUSH, k.ROSE, sym_red_envelope),                # 9 Luck of the Banquet
    (k.SKY, k.ACCENT_LIGHT, sym_lantern_poster),        # 10 Pitch Perfect
    (k.PEACH, k.CORAL, sym_hotdog),                     # 11 Midnight Diner
    (k.MINT, k.SAGE, lambda: sym_train(True)),          # 12 Home, Well Stocked
    (k.SKY, k.ACCENT_LIGHT, lambda: sym_train(False)),  # 13 A Carriage of One
    (k.PEACH, k.CORAL, sym_potluck),                    # 14 One Table
    (k.MINT, k.SAGE, sym_seedling),                     # 15 The Chili and Me
    (k.BLUSH, k.ROSE, sym_desk),                        # 16 A Desk Full of Memories
]


def disabled():
    sym = [k.rect(92, 118, 72, 58, "#ffffff", rx=12),
           k.path("M106,118 L106,102 C106,76 150,76 150,102 L150,118", "none", stroke="#ffffff", stroke_width=12),
           k.circle(128, 142, 8, "#c5ced7"), k.rect(124, 142, 8, 18, "#c5ced7", rx=4)]
    return badge("#e3e8ed", "#cfd7df", sym, muted=True)


def default():
    return badge(k.ACCENT_PALE, k.ACCENT_LIGHT, [k.star(128, 126, 54, 24, k.HONEY), k.star(128, 126, 30, 13, "#ffe7a3")])


def main():
    k.clear_folder("Achievement")
    jobs = [k.Job(f"Achievement/Achievement{i + 1:03d}", badge(bg, ring, fn())) for i, (bg, ring, fn) in enumerate(BADGES)]
    jobs.append(k.Job("Achievement/Default", default()))
    jobs.append(k.Job("Achievement/Disabled", disabled()))
    k.render_all(jobs)


if __name__ == "__main__":
    main()
