#!/usr/bin/env python3
"""The credits background: a dusk sky over the Nest's rooftop, animated by bones.

Writes the parts as Credits/<Part>.png and Credits/Background.json, a template for the
engine's Bones component: a 1080x1920 node (centred) whose children are the bones, each a
point-sized node placed at its parent bone's pivot, holding its pictures as children; the
Bones component's tracks key every moving bone's local position, rotation and scale over one
8 s cycle, each track ending on its first key so the loop has no seam. A credits screen
includes it as {"include": "Credits/Background", "name": "background"}.
The animation is designed below in scene pixels (y down, clockwise degrees) and converted to
the template's coordinates (y up, counter-clockwise). A preview strip of four moments goes to
build/art-preview/Credits.png.
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402

W, H = 1080, 1920
LOOP = 8.0
FOLDER = "Credits"
jobs = []


def part(name, w, h, body, defs=""):
    jobs.append(k.Job(f"{FOLDER}/{name}", k.svg_doc(w, h, "".join(body), defs)))
    return [w, h]


def sky():
    defs = k.linear("dusk", "#6f7fc9", "#ffd2b8", stops=[(0, "#5d6cc0"), (0.45, "#b9a6de"), (0.75, "#f7c3c6"), (1, "#ffe1c4")])
    o = [k.rect(0, 0, W, H, "url(#dusk)")]
    for x, y, r in [(120, 180, 4), (300, 90, 3), (520, 220, 3), (700, 120, 4), (960, 260, 3), (860, 420, 2.5), (200, 420, 2.5)]:
        o.append(k.circle(x, y, r, "#ffffff", opacity=0.8))
    # far city, then the Nest's rooftop with plants, a water tank and the string lights' posts
    o.append(k.path("M0,1420 L0,1330 L90,1330 L90,1280 L200,1280 L200,1350 L330,1350 L330,1240 L420,1240 L420,1320 L560,1320 "
                    "L560,1200 L600,1140 L640,1200 L640,1300 L800,1300 L800,1260 L930,1260 L930,1340 L1080,1340 L1080,1420Z", "#9a8fc8", opacity=0.7))
    for x, y in [(110, 1300), (360, 1270), (700, 1320), (870, 1290), (600, 1230)]:
        o.append(k.rect(x, y, 14, 16, "#ffe7a3", rx=2, opacity=0.9))
    o.append(k.rect(0, 1420, W, 500, "#e8b99a"))
    o.append(k.rect(0, 1420, W, 28, "#f3cdb0"))
    o.append(k.rect(0, 1448, W, 10, "#d9a38a"))
    o += [k.rect(760, 1180, 200, 200, "#c9d3dc", rx=20), k.rect(740, 1370, 240, 50, "#aab4bf", rx=10), k.rect(780, 1210, 160, 16, "#aab4bf", rx=8)]
    for x in (80, 980):
        o.append(k.rect(x, 1160, 14, 260, "#8d7460", rx=6))
    o.append(k.path("M87,1170 Q540,1290 987,1170", "none", stroke="#8d7460", stroke_width=3))
    for i in range(1, 18):
        t = i / 18
        x = 87 + (987 - 87) * t
        y = (1 - t) ** 2 * 1170 + 2 * (1 - t) * t * 1290 + t * t * 1170
        c = [k.CORAL, k.HONEY, k.SAGE, k.ACCENT_LIGHT, k.ROSE][i % 5]
        o += [k.circle(x, y + 12, 18, c, opacity=0.3), k.ellipse(x, y + 12, 6, 9, c)]
    for x, s in [(180, 1.0), (330, 0.8), (520, 1.1)]:
        o += [k.path(f"M{x - 50 * s},1420 L{x + 50 * s},1420 L{x + 40 * s},{1420 - 80 * s} L{x - 40 * s},{1420 - 80 * s}Z", "#e58e6b"),
              k.ellipse(x, 1420 - 110 * s, 60 * s, 50 * s, "#7cc48f"), k.ellipse(x + 30 * s, 1420 - 140 * s, 40 * s, 36 * s, "#8fcbab")]
    return part("Sky", W, H, o, defs)


def cloud(name, s):
    w, h = int(320 * s), int(140 * s)
    return part(name, w, h, [k.ellipse(w / 2, h * 0.68, w * 0.48, h * 0.3, "#ffffff", opacity=0.92),
                             k.circle(w * 0.36, h * 0.5, h * 0.3, "#ffffff", opacity=0.92), k.circle(w * 0.6, h * 0.42, h * 0.38, "#ffffff", opacity=0.92)])


def moon():
    return part("Moon", 200, 200, [k.circle(100, 100, 96, "#fff4cf", opacity=0.25), k.circle(100, 100, 62, "#fff4cf"),
                                   k.circle(78, 86, 10, "#f3e3b0"), k.circle(118, 120, 14, "#f3e3b0")])


def star():
    return part("Star", 60, 60, [k.star(30, 30, 28, 9, "#ffffff"), k.circle(30, 30, 6, "#fff6d8")])


def balloon():
    size = part("Balloon", 240, 300, [k.path("M120,10 C210,10 235,90 230,140 C222,210 160,250 140,286 L100,286 C80,250 18,210 10,140 C5,90 30,10 120,10Z", k.CORAL),
                                       k.path("M120,10 C160,10 170,90 168,140 C164,210 140,250 132,286 L108,286 C100,250 76,210 72,140 C70,90 80,10 120,10Z", k.HONEY),
                                       k.path("M120,10 C136,10 138,90 137,140 C136,210 126,250 124,286 L116,286 C114,250 104,210 103,140 C102,90 104,10 120,10Z", "#ffffff", opacity=0.8),
                                       k.ellipse(70, 90, 22, 40, "#ffffff", opacity=0.25, transform="rotate(20 70 90)")])
    basket = part("BalloonBasket", 120, 130, [k.line(18, 0, 34, 80, k.INK_SOFT, 4), k.line(102, 0, 86, 80, k.INK_SOFT, 4),
                                               k.rect(28, 78, 64, 48, "#c48f5f", rx=10), k.rect(28, 78, 64, 12, "#a97648", rx=6)])
    return size, basket


def cat_parts():
    fur = "#f2a86b"
    body = part("CatBody", 220, 200, [k.path("M40,200 C20,120 50,50 110,48 C170,50 200,120 180,200Z", fur),
                                      k.path("M120,200 C140,130 170,110 180,200Z", "#d88447", opacity=0.4), k.ellipse(110, 140, 40, 50, "#fbe3cc", opacity=0.7)])
    head = part("CatHead", 200, 190, [k.polygon([(34, 80), (44, 10), (90, 56)], fur), k.polygon([(166, 80), (156, 10), (110, 56)], fur),
                                      k.polygon([(46, 70), (50, 30), (78, 58)], k.ROSE), k.polygon([(154, 70), (150, 30), (122, 58)], k.ROSE),
                                      k.circle(100, 110, 72, fur), k.ellipse(100, 140, 28, 16, "#fbe3cc"),
                                      k.path("M68,104 q12,10 24,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"),
                                      k.path("M108,104 q12,10 24,0", "none", stroke=k.INK, stroke_width=5, stroke_linecap="round"),
                                      k.path("M94,124 l6,6 l6,-6Z", k.CORAL)])
    tail1 = part("CatTail1", 40, 110, [k.rect(6, 0, 28, 110, fur, rx=14)])
    tail2 = part("CatTail2", 40, 100, [k.rect(6, 0, 28, 100, fur, rx=14), k.circle(20, 86, 14, "#d88447", opacity=0.6)])
    return body, head, tail1, tail2


def animation():
    sky_size = sky()
    c1, c2 = cloud("Cloud01", 1.0), cloud("Cloud02", 0.75)
    moon_size, star_size = moon(), star()
    balloon_size, basket_size = balloon()
    body, head, tail1, tail2 = cat_parts()
    bones = [
        {"name": "root", "parent": None, "position": [0, 0], "rotation": 0, "scale": 1},
        {"name": "moon", "parent": "root", "position": [820, 330], "rotation": 0, "scale": 1},
        {"name": "star1", "parent": "root", "position": [160, 260], "rotation": 0, "scale": 1},
        {"name": "star2", "parent": "root", "position": [620, 160], "rotation": 0, "scale": 0.8},
        {"name": "star3", "parent": "root", "position": [960, 560], "rotation": 0, "scale": 0.6},
        {"name": "star4", "parent": "root", "position": [380, 520], "rotation": 0, "scale": 0.7},
        {"name": "cloud1", "parent": "root", "position": [250, 640], "rotation": 0, "scale": 1},
        {"name": "cloud2", "parent": "root", "position": [800, 860], "rotation": 0, "scale": 1},
        {"name": "balloon", "parent": "root", "position": [300, 900], "rotation": 0, "scale": 1},
        {"name": "basket", "parent": "balloon", "position": [0, 140], "rotation": 0, "scale": 1},
        {"name": "cat", "parent": "root", "position": [640, 1440], "rotation": 0, "scale": 1},
        {"name": "tail1", "parent": "cat", "position": [70, -40], "rotation": -60, "scale": 1},
        {"name": "tail2", "parent": "tail1", "position": [0, 96], "rotation": 30, "scale": 1},
        {"name": "head", "parent": "cat", "position": [0, -170], "rotation": 0, "scale": 1},
    ]
    slots = [
        {"bone": "root", "image": f"{FOLDER}/Sky", "size": sky_size, "pivot": [0, 0]},
        {"bone": "moon", "image": f"{FOLDER}/Moon", "size": moon_size, "pivot": [0.5, 0.5]},
        {"bone": "star1", "image": f"{FOLDER}/Star", "size": star_size, "pivot": [0.5, 0.5]},
        {"bone": "star2", "image": f"{FOLDER}/Star", "size": star_size, "pivot": [0.5, 0.5]},
        {"bone": "star3", "image": f"{FOLDER}/Star", "size": star_size, "pivot": [0.5, 0.5]},
        {"bone": "star4", "image": f"{FOLDER}/Star", "size": star_size, "pivot": [0.5, 0.5]},
        {"bone": "cloud1", "image": f"{FOLDER}/Cloud01", "size": c1, "pivot": [0.5, 0.5]},
        {"bone": "basket", "image": f"{FOLDER}/BalloonBasket", "size": basket_size, "pivot": [0.5, 0.0]},
        {"bone": "balloon", "image": f"{FOLDER}/Balloon", "size": balloon_size, "pivot": [0.5, 0.5]},
        {"bone": "cloud2", "image": f"{FOLDER}/Cloud02", "size": c2, "pivot": [0.5, 0.5]},
        {"bone": "tail2", "image": f"{FOLDER}/CatTail2", "size": tail2, "pivot": [0.5, 0.05]},
        {"bone": "tail1", "image": f"{FOLDER}/CatTail1", "size": tail1, "pivot": [0.5, 0.05]},
        {"bone": "cat", "image": f"{FOLDER}/CatBody", "size": body, "pivot": [0.5, 1.0]},
        {"bone": "head", "image": f"{FOLDER}/CatHead", "size": head, "pivot": [0.5, 0.6]},
    ]

    def twinkle(phase):
        return close([{"t": t, "scale": round(0.8 + 0.25 * math.cos(2 * math.pi * (t / 4 + phase)), 3)} for t in range(8)])

    tracks = {
        "moon": close([{"t": 0, "position": [0, 0]}, {"t": 4, "position": [0, -18]}]),
        "star1": twinkle(0), "star2": twinkle(0.25), "star3": twinkle(0.5), "star4": twinkle(0.75),
        "cloud1": close([{"t": 0, "position": [0, 0]}, {"t": 4, "position": [60, 6]}]),
        "cloud2": close([{"t": 0, "position": [0, 0]}, {"t": 4, "position": [-50, -4]}]),
        "balloon": close([{"t": 0, "position": [0, 0], "rotation": -3}, {"t": 2, "position": [14, -30], "rotation": 0},
                          {"t": 4, "position": [28, -40], "rotation": 3}, {"t": 6, "position": [14, -20], "rotation": 0}]),
        "basket": close([{"t": 0, "rotation": 4}, {"t": 2, "rotation": -4}, {"t": 4, "rotation": 4}, {"t": 6, "rotation": -4}]),
        "cat": close([{"t": 0, "scale": 1.0}, {"t": 2, "scale": 1.02}, {"t": 4, "scale": 1.0}, {"t": 6, "scale": 1.02}]),
        "tail1": close([{"t": 0, "rotation": 0}, {"t": 1, "rotation": 25}, {"t": 2, "rotation": 0}, {"t": 3, "rotation": 25},
                        {"t": 4, "rotation": 0}, {"t": 5, "rotation": 25}, {"t": 6, "rotation": 0}, {"t": 7, "rotation": 25}]),
        "tail2": close([{"t": 0, "rotation": 0}, {"t": 1, "rotation": 30}, {"t": 2, "rotation": -10}, {"t": 3, "rotation": 30},
                        {"t": 4, "rotation": -10}, {"t": 5, "rotation": 30}, {"t": 6, "rotation": -10}, {"t": 7, "rotation": 30}]),
        "head": close([{"t": 0, "rotation": 0}, {"t": 3, "rotation": -6}, {"t": 5, "rotation": 4}]),
    }
    return {"size": [W, H], "loop": LOOP, "bones": bones, "slots": slots, "tracks": tracks}


def close(keys):
    """End a track with a copy of its first key (at time 0) at the loop's end, so the loop has no seam."""
    assert keys[0]["t"] == 0
    return [kk for kk in keys if kk["t"] < LOOP] + [dict(keys[0], t=LOOP)]


def engine_template(anim):
    """The design as an engine template: bones as nodes, pictures as their children, tracks as
    the Bones component's absolute keys (y up, counter-clockwise degrees)."""
    bones = {b["name"]: b for b in anim["bones"]}
    children = {b["name"]: [] for b in anim["bones"]}
    order = []  # bones in tree order
    for b in anim["bones"]:
        if b["parent"]:
            children[b["parent"]].append(b["name"])

    def bone_path(name):
        b = bones[name]
        return name if bones[b["parent"]]["parent"] is None else bone_path(b["parent"]) + "/" + name

    def local(name, offset=(0, 0)):
        b = bones[name]
        x, y = b["position"][0] + offset[0], b["position"][1] + offset[1]
        if bones[b["parent"]]["parent"] is None:  # the root's origin is the scene's top-left
            return [round(x - W / 2, 2), round(H / 2 - y, 2)]
        return [round(x, 2), round(-y, 2)]

    def picture(slot, index):
        w, h = slot["size"]
        px, py = slot["pivot"]
        return {"name": f"Picture{index}" if index else "Picture",
                "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [px, 1 - py], "sizeDelta": [w, h]},
                "components": [{"type": "Image", "image": slot["image"]}]}

    # pictures and child bones of a bone, in the drawing order of the design's slot list
    def node(name):
        b = bones[name]
        kids, done = [], set()
        for i, slot in enumerate(anim["slots"]):
            if slot["bone"] == name:
                kids.append(picture(slot, len([kk for kk in kids if kk["name"].startswith("Picture")])))
            else:
                # a child bone is placed where its first picture (or any descendant's) is drawn
                owner = slot["bone"]
                while owner and bones[owner]["parent"] != name:
                    owner = bones[owner]["parent"]
                if owner and owner not in done and owner in children[name]:
                    kids.append(node(owner))
                    done.add(owner)
        for c in children[name]:
            if c not in done:
                kids.append(node(c))
        order.append(name)
        return {"name": name,
                "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
                         "anchoredPosition": local(name), "rotation": -b["rotation"], "localScale": [b["scale"], b["scale"]]},
                "children": kids}

    root = "root"
    sky = next(sl for sl in anim["slots"] if sl["bone"] == root)
    top = [{"name": "Sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Image", "image": sky["image"]}]}]
    top += [node(c) for c in children[root]]
    tracks = []
    for name, keys in anim["tracks"].items():
        b = bones[name]
        entry = {"path": bone_path(name)}
        if any("position" in kk for kk in keys):
            entry["position"] = [[kk["t"], local(name, kk.get("position", (0, 0)))] for kk in keys]
        if any("rotation" in kk for kk in keys):
            entry["rotation"] = [[kk["t"], round(-(b["rotation"] + kk.get("rotation", 0)), 3)] for kk in keys]
        if any("scale" in kk for kk in keys):
            entry["scale"] = [[kk["t"], [round(b["scale"] * kk.get("scale", 1), 4)] * 2] for kk in keys]
        tracks.append(entry)
    return {"name": "Background", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [W, H]},
            "components": [{"type": "Bones", "length": LOOP, "bones": tracks}], "children": top}


def ease(u):
    return u * u * (3 - 2 * u)


def sample(track, t):
    """The pose offset of a track at time t (seconds), for the preview."""
    t %= LOOP
    for a, b in zip(track, track[1:]):
        if a["t"] <= t <= b["t"]:
            u = ease((t - a["t"]) / (b["t"] - a["t"]) if b["t"] > a["t"] else 0)
            out = {}
            for key in ("rotation", "scale"):
                if key in a or key in b:
                    va, vb = a.get(key, 0 if key == "rotation" else 1), b.get(key, 0 if key == "rotation" else 1)
                    out[key] = va + (vb - va) * u
            if "position" in a or "position" in b:
                pa, pb = a.get("position", [0, 0]), b.get("position", [0, 0])
                out["position"] = [pa[0] + (pb[0] - pa[0]) * u, pa[1] + (pb[1] - pa[1]) * u]
            return out
    return {}


def preview(anim, times=(0, 1.5, 3, 5)):
    out_dir = os.path.join(k.ROOT, "build", "art-preview")
    os.makedirs(out_dir, exist_ok=True)
    bones = {b["name"]: b for b in anim["bones"]}
    frames = []
    for fi, t in enumerate(times):
        def transform(name):
            b = bones[name]
            off = sample(anim["tracks"].get(name, []), t) if name in anim["tracks"] else {}
            x, y = b["position"]
            dx, dy = off.get("position", [0, 0])
            rot = b["rotation"] + off.get("rotation", 0)
            sc = b["scale"] * off.get("scale", 1)
            own = f"translate({x + dx},{y + dy}) rotate({rot}) scale({sc})"
            return (transform(b["parent"]) + " " if b["parent"] else "") + own
        parts = []
        for s in anim["slots"]:
            w, h = s["size"]
            px, py = s["pivot"]
            parts.append(f'<g transform="{transform(s["bone"])}"><image x="{-px * w}" y="{-py * h}" width="{w}" height="{h}" '
                         f'href="{k.data_uri(s["image"])}"/></g>')
        frames.append(f'<g transform="translate({fi * (W + 40)},0)">' + "".join(parts) + "</g>")
    svg = k.svg_doc(len(times) * (W + 40), H, "".join(frames))
    p = os.path.join(out_dir, "Credits.svg")
    with open(p, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-h", "640", "-o", p[:-4] + ".png", p], check=True)


def main():
    k.clear_folder(FOLDER)
    anim = animation()
    k.render_all(jobs)
    with open(os.path.join(k.ASSETS, FOLDER, "Background.json"), "w") as f:
        json.dump(engine_template(anim), f, indent=1)
        f.write("\n")
    preview(anim)


if __name__ == "__main__":
    main()
