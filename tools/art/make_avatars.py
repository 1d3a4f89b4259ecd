#!/usr/bin/env python3
"""Avatars: the twelve player avatars and the face avatars of the story's people.

Faces come from the DiceBear "Personas" style (npm @dicebear/collection, artwork CC BY 4.0 by
Draftbit; see CREDITS.md), made deterministic by a fixed seed and options per avatar and
restricted to friendly expressions; node/avatars.mjs runs the generator. Each face is set on
a pastel disc of our palette. Writes:
  PlayerAvatarIcon/Avatar001..012   256x256 round icons of the player avatars
  PlayerAvatar/Avatar001..012       720x720 pictures for the onboarding avatar pages, and the
                                    avatar page templates of the same names (.json) showing them
  AvatarIcon/Avatar{id}             256x256 icons of the story's people (from avatars.json)
Accounts that are brands or services get drawn icons from make_account_icons.py instead.
Needs `npm ci` in tools/art/node once.
"""
import base64
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FRIENDLY = {"mouth": ["smile", "bigSmile", "smirk", "lips"],
            "eyes": ["open", "happy", "wink", "glasses", "sunglasses"]}
SKIN = ["eeb4a4", "e7a391", "e5a07e", "d78774", "b16a5b", "92594b"]
CLOTHES = ["5da2c6", "f4907a", "8fcbab", "a99ae0", "ee8fa5", "f6c65b", "0c85a8", "5b6773"]
HAIR = ["362c47", "6c4545", "e15c66", "f27d65", "f29c65", "dee1f5", "3a2a22", "e16381"]

# The twelve player avatars: varied hair, skin and clothes, all smiling.
PLAYER = [
    dict(hair="long", skin=0, clothes=0, hairc=1, bg=k.PEACH, eyes="happy", mouth="bigSmile"),
    dict(hair="shortCombover", skin=2, clothes=1, hairc=0, bg=k.SKY, eyes="open", mouth="smile"),
    dict(hair="bobBangs", skin=1, clothes=2, hairc=3, bg=k.LAVENDER, eyes="wink", mouth="smile"),
    dict(hair="curlyHighTop", skin=4, clothes=3, hairc=0, bg=k.MINT, eyes="open", mouth="bigSmile"),
    dict(hair="pigtails", skin=0, clothes=4, hairc=4, bg=k.BUTTER, eyes="happy", mouth="lips"),
    dict(hair="fade", skin=5, clothes=5, hairc=6, bg=k.BLUSH, eyes="glasses", mouth="smile"),
    dict(hair="curlyBun", skin=3, clothes=6, hairc=1, bg=k.SKY, eyes="open", mouth="smirk"),
    dict(hair="beanie", skin=1, clothes=0, hairc=2, bg=k.PEACH, eyes="happy", mouth="smile"),
    dict(hair="straightBun", skin=2, clothes=2, hairc=0, bg=k.MINT, eyes="glasses", mouth="lips"),
    dict(hair="mohawk", skin=0, clothes=1, hairc=3, bg=k.LAVENDER, eyes="sunglasses", mouth="bigSmile"),
    dict(hair="extraLong", skin=4, clothes=4, hairc=5, bg=k.BUTTER, eyes="open", mouth="smile"),
    dict(hair="cap", skin=3, clothes=3, hairc=6, bg=k.BLUSH, eyes="wink", mouth="bigSmile"),
]


def options(a):
    return {
        "hair": [a["hair"]], "skinColor": [SKIN[a["skin"]]], "clothingColor": [CLOTHES[a["clothes"]]],
        "hairColor": [HAIR[a["hairc"]]], "eyes": [a["eyes"]], "mouth": [a["mouth"]],
        "facialHairProbability": 100 if a.get("beard") else 0, "facialHair": [a.get("beard") or "shadow"], "nose": [a.get("nose", "smallRound")],
        "body": [a.get("body", "rounded")],
    }


def face_svgs(requests):
    """Run the generator for [(key, seed, options)] and return {key: svg text}."""
    tmp = os.path.join(k.ROOT, "build", "art-svg", "faces")
    os.makedirs(tmp, exist_ok=True)
    reqs = [{"out": os.path.join(tmp, f"{key}.svg"), "seed": seed, "options": opts} for key, seed, opts in requests]
    req_file = os.path.join(tmp, "requests.json")
    with open(req_file, "w") as f:
        json.dump(reqs, f)
    subprocess.run(["node", os.path.join(HERE, "node", "avatars.mjs"), req_file], check=True, cwd=os.path.join(HERE, "node"))
    out = {}
    for key, _, _ in requests:
        with open(os.path.join(tmp, f"{key}.svg")) as f:
            out[key] = f.read()
    return out


def sized(face_svg, size):
    """The face SVG with its own size set, so it is rasterised sharp at that size."""
    import re
    head_end = face_svg.index(">", face_svg.index("<svg"))
    head = face_svg[:head_end]
    head = re.sub(r'\s(width|height)="[^"]*"', "", head)
    return head + f' width="{size}" height="{size}"' + face_svg[head_end:]


UNICORN_HORN = (k.polygon([(119, 68), (137, 68), (128, 18)], "#f6c65b")
                + k.line(122, 56, 134, 51, "#ffffff", 3) + k.line(124, 40, 132, 36, "#ffffff", 3)
                + "".join(k.path(f"M{96 - i * 7},{76 + i * 5} q-18,14 -14,44", "none", stroke=c, stroke_width=7, stroke_linecap="round")
                          for i, c in enumerate([k.ROSE, k.LILAC, k.ACCENT_LIGHT])))


def framed_icon(face_svg, bg, size=256, extra=""):
    """A face on a pastel disc with a soft inner shade, clipped round."""
    data = base64.b64encode(sized(face_svg, 240).encode()).decode()
    cid = k.uid("clip")
    body = (f'<clipPath id="{cid}"><circle cx="128" cy="128" r="128"/></clipPath>'
            f'<g clip-path="url(#{cid})">'
            + k.rect(0, 0, 256, 256, bg)
            + k.circle(128, 300, 170, k.light(bg, 0.05), opacity=0.8)
            + f'<image x="8" y="14" width="240" height="240" href="data:image/svg+xml;base64,{data}"/>'
            + extra + "</g>")
    return k.svg_doc(256, 256, body)


def onboarding_page(face_svg, bg):
    """The large avatar picture of the onboarding picker: a rounded pastel card with the face."""
    data = base64.b64encode(sized(face_svg, 580).encode()).decode()
    fid = k.uid("sh")
    cid = k.uid("clip")
    body = (k.rect(40, 40, 640, 640, bg, rx=96, filter=f"url(#{fid})")
            + f'<clipPath id="{cid}"><rect x="40" y="40" width="640" height="640" rx="96"/></clipPath>'
            + f'<g clip-path="url(#{cid})">'
            + k.circle(360, 860, 420, k.light(bg, 0.05), opacity=0.9)
            + k.circle(150, 150, 60, "#ffffff", opacity=0.35) + k.circle(585, 210, 34, "#ffffff", opacity=0.35)
            + f'<image x="70" y="100" width="580" height="580" href="data:image/svg+xml;base64,{data}"/></g>')
    return k.svg_doc(720, 720, body, k.soft_shadow_filter(fid, blur=14, dy=10, opacity=0.16))


def people():
    """Story people with face avatars: avatars.json maps account ids to looks (see its header)."""
    path = os.path.join(HERE, "avatars.json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        data = json.load(f)
    return [(int(acc), look) for acc, look in data["faces"].items()]


def main():
    requests = [(f"player{i + 1:03d}", f"player-{i + 1}", options(a)) for i, a in enumerate(PLAYER)]
    looks = people()
    requests += [(f"acc{acc}", f"account-{acc}", options(look)) for acc, look in looks]
    faces = face_svgs(requests)
    k.clear_folder("PlayerAvatarIcon")
    k.clear_folder("PlayerAvatar")
    jobs = []
    for i, a in enumerate(PLAYER):
        face = faces[f"player{i + 1:03d}"]
        jobs.append(k.Job(f"PlayerAvatarIcon/Avatar{i + 1:03d}", framed_icon(face, a["bg"])))
        jobs.append(k.Job(f"PlayerAvatar/Avatar{i + 1:03d}", onboarding_page(face, a["bg"])))
    for acc, look in looks:
        for old, new in look.get("recolor", {}).items():
            faces[f"acc{acc}"] = faces[f"acc{acc}"].replace(old, new).replace(old.lower(), new)
        bg = getattr(k, look["bg"]) if "bg" in look else k.PASTELS[acc % len(k.PASTELS)]
        jobs.append(k.Job(f"AvatarIcon/Avatar{acc:03d}", framed_icon(faces[f"acc{acc}"], bg, extra=UNICORN_HORN if look.get("extra") == "unicorn" else "")))
    k.render_all(jobs)
    for i in range(1, len(PLAYER) + 1):
        page = {"name": f"Avatar{i:03d}", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                "components": [{"type": "Image", "image": f"PlayerAvatar/Avatar{i:03d}", "preserveAspect": True}]}
        with open(os.path.join(k.ASSETS, "PlayerAvatar", f"Avatar{i:03d}.json"), "w") as f:
            json.dump(page, f)
            f.write("\n")


if __name__ == "__main__":
    main()
