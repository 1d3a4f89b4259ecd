#!/usr/bin/env python3
"""Drawn avatars of the accounts that are not people: shops, pages, groups, the building's bot,
and the default avatar. Same disc and palette as the face avatars (make_avatars.py).

Writes AvatarIcon/Avatar{id} for the ids below and AvatarIcon/Default (256x256).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402


def disc(bg, body):
    cid = k.uid("clip")
    return k.svg_doc(256, 256, f'<clipPath id="{cid}"><circle cx="128" cy="128" r="128"/></clipPath>'
                     f'<g clip-path="url(#{cid})">' + k.rect(0, 0, 256, 256, bg)
                     + k.circle(128, 300, 170, k.light(bg, 0.05), opacity=0.8) + "".join(body) + "</g>")


def lamp(x, y, s, shade_c=k.HONEY):
    return k.group([k.path("M-50,0 L50,0 L30,-60 L-30,-60Z", shade_c), k.rect(-6, 0, 12, 70, k.INK_SOFT, rx=6),
                    k.rect(-40, 66, 80, 16, k.INK_SOFT, rx=8), k.ellipse(0, 8, 26, 10, "#fff4c2"),
                    k.polygon([(-26, 8), (26, 8), (60, 70), (-60, 70)], "#fff4c2", opacity=0.35)],
                   transform=f"translate({x},{y}) scale({s})")


def icons():
    out = {}
    # 30010 Lamplight Studio: a desk lamp
    out[30010] = disc(k.ACCENT_PALE, [lamp(128, 120, 1.15)])
    # 30011 Rainbow Sweets: a tiny fruit pie under a rainbow
    rb = [k.path(f"M{128 - r},150 A{r},{r} 0 0 1 {128 + r},150", "none", stroke=c, stroke_width=14)
          for r, c in [(92, k.CORAL), (78, k.HONEY), (64, k.SAGE), (50, k.ACCENT_LIGHT)]]
    pie = [k.ellipse(128, 176, 62, 22, k.WOOD_DARK), k.ellipse(128, 168, 58, 20, k.WOOD),
           k.ellipse(128, 164, 46, 14, "#ffe9c9")] + [k.circle(128 + dx, 160 + dy, 9, c) for dx, dy, c in
                                                       [(-22, 2, k.RED), (0, -2, k.HONEY), (22, 2, k.SAGE), (-8, 8, k.LILAC), (12, 8, k.ROSE)]]
    out[30011] = disc(k.BLUSH, rb + pie)
    # 30012 Alley Cat Watch: a cat's face with a magnifier
    fur = "#f2a86b"
    cat = [k.polygon([(70, 110), (84, 50), (118, 92)], fur), k.polygon([(186, 110), (172, 50), (138, 92)], fur),
           k.ellipse(128, 140, 72, 62, fur), k.ellipse(128, 165, 34, 22, "#fbe3cc"),
           k.circle(102, 132, 8, k.INK), k.circle(154, 132, 8, k.INK), k.path("M122,152 l6,6 l6,-6Z", k.CORAL),
           k.circle(180, 188, 30, "none", stroke=k.INK_SOFT, stroke_width=10), k.circle(180, 188, 24, "#ffffff", opacity=0.45),
           k.line(200, 210, 226, 236, k.INK_SOFT, 14)]
    out[30012] = disc(k.MINT, cat)
    # 30013 Nest 4F: the old walk-up with the fourth floor lit
    house = [k.rect(70, 60, 116, 180, "#f3d1b4", rx=8), k.rect(62, 52, 132, 18, k.CORAL, rx=6)]
    for row in range(4):
        for col in range(3):
            lit = row == 1
            house.append(k.rect(84 + col * 32, 82 + row * 36, 22, 24, k.HONEY if lit else "#ffffff", rx=4))
    house.append(k.rect(112, 214, 32, 26, k.WOOD_DARK, rx=4))
    out[30013] = disc(k.PEACH, house)
    # 30014 Lamplight Crew: the lamp with three small heads
    crew = [lamp(128, 96, 0.8)] + [k.circle(x, 196, 20, c) for x, c in [(84, k.CORAL), (128, k.ACCENT_LIGHT), (172, k.SAGE)]] \
        + [k.path(f"M{x - 30},256 C{x - 28},222 {x + 28},222 {x + 30},256Z", k.shade(c, 0.04)) for x, c in [(84, k.CORAL), (128, k.ACCENT_LIGHT), (172, k.SAGE)]]
    out[30014] = disc(k.BUTTER, crew)
    # 30021 TaipeiWeatherNerd: sun behind a cloud with rain drops
    wx = [k.circle(150, 100, 40, k.HONEY)] + [k.line(150 + 52 * dx, 100 + 52 * dy, 150 + 66 * dx, 100 + 66 * dy, k.HONEY, 8)
                                              for dx, dy in [(1, 0), (0, -1), (0.7, -0.7), (0.7, 0.7), (-0.7, -0.7)]]
    wx += [k.ellipse(116, 150, 66, 32, "#ffffff"), k.circle(92, 128, 30, "#ffffff"), k.circle(130, 118, 38, "#ffffff")]
    wx += [k.path(f"M{x},{y} c-8,12 -8,20 0,20 c8,0 8,-8 0,-20Z", k.ACCENT_LIGHT) for x, y in [(90, 196), (124, 206), (158, 196)]]
    out[30021] = disc(k.SKY, wx)
    # 30022 Uncle Bao's Breakfast: a steamed bun and soy-milk cup
    bao = [k.rect(150, 92, 60, 96, "#ffffff", rx=10), k.rect(150, 92, 60, 18, k.ACCENT_LIGHT, rx=6), k.line(190, 70, 182, 100, k.CORAL, 6),
           k.ellipse(110, 172, 70, 46, "#fff8ee"), k.path("M60,172 C64,120 156,120 160,172Z", "#fff8ee"),
           k.path("M96,128 q14,-14 28,0 M104,138 q6,-8 12,0", "none", stroke="#e8d8c4", stroke_width=5, stroke_linecap="round"),
           k.ellipse(110, 196, 70, 14, "#efe2d0")]
    for sx in (98, 124):
        bao.append(k.path(f"M{sx},108 c-8,-10 8,-16 0,-28", "none", stroke="#ffffff", stroke_width=5, stroke_linecap="round"))
    out[30022] = disc(k.BUTTER, bao)
    # 30026 NestBot: a friendly round robot with a house antenna
    bot = [k.line(128, 62, 128, 40, k.INK_SOFT, 6), k.polygon([(112, 44), (128, 28), (144, 44)], k.CORAL),
           k.rect(70, 62, 116, 96, "#ffffff", rx=36), k.rect(86, 82, 84, 52, k.INK, rx=22),
           k.circle(110, 108, 9, "#7ee0c6"), k.circle(146, 108, 9, "#7ee0c6"),
           k.path("M116,122 q12,8 24,0", "none", stroke="#7ee0c6", stroke_width=4, stroke_linecap="round"),
           k.rect(86, 164, 84, 70, "#ffffff", rx=24), k.rect(110, 180, 36, 28, k.ACCENT_LIGHT, rx=6),
           k.circle(76, 110, 10, k.ACCENT_LIGHT), k.circle(180, 110, 10, k.ACCENT_LIGHT)]
    out[30026] = disc(k.LAVENDER, bot)
    return out


def default_avatar():
    return disc("#e6ebf0", [k.circle(128, 104, 44, "#ffffff"), k.path("M52,236 C56,176 92,156 128,156 C164,156 200,176 204,236Z", "#ffffff")])


def main():
    jobs = [k.Job(f"AvatarIcon/Avatar{acc:03d}", svg) for acc, svg in icons().items()]
    jobs.append(k.Job("AvatarIcon/Default", default_avatar()))
    k.render_all(jobs)


if __name__ == "__main__":
    main()
