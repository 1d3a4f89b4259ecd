#!/usr/bin/env python3
"""Interface pieces of the phone: logos, home-screen app icons, buttons, dots, badges, toggles,
chat bubbles, the like heart, the typing indicator, the banner, the period marker, cards and
the small line icons of the screens.

Writes UI/<Name>.png and UI/Slices.json, which gives for each stretchable piece the border that
must keep its size when the piece is stretched (nine-slice, so rounded corners stay round on
cards and bubbles of any size), in picture pixels in the order of the Image component's
"border" property: left, bottom, right, top.
Line icons are drawn in the soft ink colour on transparent, 96x96, with an "On" variant in
the accent colour where a screen shows a state.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as k  # noqa: E402

FOLDER = "UI"
jobs = []
slices = {}


def add(name, w, h, body, defs="", border=None):
    """border: (left, top, right, bottom) as drawn; stored as the Image component wants it."""
    jobs.append(k.Job(f"{FOLDER}/{name}", k.svg_doc(w, h, body, defs)))
    if border:
        left, top, right, bottom = border
        slices[name] = [left, bottom, right, top]


# ---------------------------------------------------------------- logos

def phone_mark(x, y, s):
    """The game's mark: a rounded phone with a speech bubble and a small heart."""
    fid = k.uid("sh")
    g = [k.rect(0, 0, 120, 200, k.ACCENT, rx=28, filter=f"url(#{fid})"),
         k.rect(10, 22, 100, 150, "#ffffff", rx=12),
         k.rect(44, 8, 32, 7, k.ACCENT_LIGHT, rx=3.5),
         k.circle(60, 186, 7, k.ACCENT_LIGHT),
         k.rect(22, 40, 62, 36, k.PEACH, rx=14), k.polygon([(30, 72), (28, 88), (44, 74)], k.PEACH),
         k.rect(38, 90, 62, 36, k.ACCENT_PALE, rx=14), k.polygon([(92, 122), (94, 138), (78, 124)], k.ACCENT_PALE),
         k.path(k.heart_path(69, 108, 9), k.ROSE),
         k.circle(42, 58, 4, k.CORAL), k.circle(54, 58, 4, k.CORAL), k.circle(66, 58, 4, k.CORAL),
         k.star(96, 30, 12, 5, k.HONEY)]
    return k.group(g, transform=f"translate({x},{y}) scale({s})"), k.soft_shadow_filter(fid, blur=5, dy=4, opacity=0.2)


def logos():
    for name, title, sub, size, family in [
        ("LogoEN", "Phonetale", "Twenty Days at the Nest", 118, "Noto Sans CJK TC"),
        ("LogoZH", "手機物語", "小窩的二十天", 120, "Noto Sans CJK TC"),
    ]:
        w, h = 900, 300
        mark, defs = phone_mark(40, 40, 1.1)
        body = [mark]
        tx = 230
        body.append(k.text(tx + 3, 176, title, size, k.ACCENT_LIGHT, weight="bold", anchor="start", family=family, opacity=0.22))
        body.append(k.text(tx, 172, title, size, k.ACCENT, weight="bold", anchor="start", family=family))
        body.append(k.rect(tx + 4, 226, 56, 8, k.CORAL, rx=4))
        body.append(k.text(tx + 76, 240, sub, 34, k.INK_SOFT, anchor="start", family=family))
        add(name, w, h, "".join(body), defs)
    # the window / app icon (also the desktop's icons: make_app_icons.py)
    jobs.append(k.Job(f"{FOLDER}/AppIcon", app_icon_svg()))


def app_icon_svg():
    """The game's mark on a soft rounded square, 256x256."""
    gid = k.uid("ai")
    mark, defs = phone_mark(68, 28, 1.0)
    return k.svg_doc(256, 256, k.rect(8, 8, 240, 240, f"url(#{gid})", rx=64) + mark,
                     defs + k.linear(gid, "#fdf3e7", k.ACCENT_PALE))


# ---------------------------------------------------------------- home-screen app icons

def glyph(name, c="#ffffff", sw=9):
    """Line glyphs on a 96x96 grid (stroke colour c)."""
    st = dict(stroke=c, stroke_width=sw, stroke_linecap="round", stroke_linejoin="round")
    def pth(d, **kw):
        return k.path(d, "none", **kw)

    G = {
        "newsfeed": [k.rect(18, 16, 60, 64, "none", rx=12, **st), k.line(32, 36, 64, 36, c, sw), k.line(32, 52, 64, 52, c, sw),
                     k.line(32, 66, 52, 66, c, sw)],
        "message": [pth("M18,44 C18,26 32,16 48,16 C64,16 78,26 78,44 C78,62 64,72 48,72 C42,72 38,71 34,69 L18,78 L22,62 C19,57 18,51 18,44Z", **st),
                    k.circle(34, 44, 4.5, c), k.circle(48, 44, 4.5, c), k.circle(62, 44, 4.5, c)],
        "notification": [pth("M26,66 L26,44 C26,30 36,20 48,20 C60,20 70,30 70,44 L70,66 L76,72 L20,72Z", **st),
                         pth("M40,80 C42,86 54,86 56,80", **st)],
        "setting": [k.circle(48, 48, 12, "none", **st)] + [
            k.line(48 + 22 * dx, 48 + 22 * dy, 48 + 30 * dx, 48 + 30 * dy, c, sw + 3)
            for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.707, 0.707), (-0.707, 0.707), (0.707, -0.707), (-0.707, -0.707)]]
        + [k.circle(48, 48, 24, "none", **st)],
        "profile": [k.circle(48, 36, 15, "none", **st), pth("M20,80 C22,62 34,56 48,56 C62,56 74,62 76,80", **st)],
        "back": [pth("M58,18 L30,48 L58,78", **st)],
        "close": [k.line(26, 26, 70, 70, c, sw), k.line(70, 26, 26, 70, c, sw)],
        "comment": [pth("M20,44 C20,28 32,20 48,20 C64,20 76,28 76,44 C76,60 64,68 48,68 L30,78 L32,64 C24,59 20,52 20,44Z", **st)],
        "heart": [pth(k.heart_path(48, 50, 28), **st)],
        # a speech bubble with the bars of a voice in it: reading aloud
        "speak": [pth("M20,44 C20,28 32,20 48,20 C64,20 76,28 76,44 C76,60 64,68 48,68 L30,78 L32,64 C24,59 20,52 20,44Z", **st),
                  k.line(36, 40, 36, 48, c, sw), k.line(48, 34, 48, 54, c, sw), k.line(60, 40, 60, 48, c, sw)],
        "send": [pth("M16,46 L80,18 L60,80 L44,54Z", **st), k.line(44, 54, 80, 18, c, sw)],
        "compose": [pth("M22,74 L26,56 L62,20 L76,34 L40,70Z", **st), k.line(54, 28, 68, 42, c, sw)],
        "more": [k.circle(24, 48, 6, c), k.circle(48, 48, 6, c), k.circle(72, 48, 6, c)],
        "down": [pth("M22,36 L48,62 L74,36", **st)],
        "check": [pth("M20,50 L40,70 L76,28", **st)],
        "music": [pth("M36,70 L36,22 L74,14 L74,62", **st), k.circle(28, 70, 10, c), k.circle(66, 62, 10, c)],
        "sound": [pth("M18,38 L32,38 L50,22 L50,74 L32,58 L18,58Z", **st), pth("M62,34 C70,42 70,54 62,62", **st),
                  pth("M70,24 C84,38 84,58 70,72", **st)],
        "language": [k.circle(48, 48, 30, "none", **st), pth("M18,48 L78,48", **st), pth("M48,18 C34,34 34,62 48,78 C62,62 62,34 48,18", **st)],
        "save": [pth("M20,20 L66,20 L78,32 L78,78 L20,78Z", **st), k.rect(34, 20, 26, 18, "none", **st), k.rect(32, 54, 34, 24, "none", **st)],
        "credits": [k.star(48, 50, 32, 14, "none", **st)],
        "reset": [pth("M70,34 A28,28 0 1 0 76,54", **st), pth("M72,16 L72,36 L52,36", **st)],
        "trophy": [pth("M30,18 L66,18 L66,40 C66,52 58,60 48,60 C38,60 30,52 30,40Z", **st), pth("M30,26 L18,26 C18,38 24,44 32,44", **st),
                   pth("M66,26 L78,26 C78,38 72,44 64,44", **st), k.line(48, 60, 48, 72, c, sw), k.line(34, 78, 62, 78, c, sw)],
        "picture": [k.rect(16, 20, 64, 56, "none", rx=10, **st), pth("M22,70 L40,50 L52,62 L60,54 L74,70", **st), k.circle(60, 36, 6, c)],
        "plus": [k.line(48, 22, 48, 74, c, sw), k.line(22, 48, 74, 48, c, sw)],
        "lock": [k.rect(24, 42, 48, 38, "none", rx=8, **st), pth("M34,42 L34,32 C34,16 62,16 62,32 L62,42", **st)],
        "home": [pth("M18,46 L48,20 L78,46 L78,78 L18,78Z", **st), k.rect(40, 56, 16, 22, "none", **st)],
        "delete": [pth("M22,28 L74,28", **st), pth("M38,28 L40,18 L56,18 L58,28", **st), pth("M28,28 L32,80 L64,80 L68,28", **st),
                   k.line(42, 42, 43, 66, c, sw - 2), k.line(54, 42, 53, 66, c, sw - 2)],
        "link": [pth("M42,56 C34,48 34,38 42,30 L52,20 C60,12 72,12 78,20 C86,28 86,38 78,46 L72,52", **st),
                 pth("M54,40 C62,48 62,58 54,66 L44,76 C36,84 24,84 18,76 C10,68 10,58 18,50 L24,44", **st)],
        "next": [pth("M38,18 L66,48 L38,78", **st)],
        "skip": [pth("M20,22 L50,48 L20,74Z", **st), pth("M50,22 L78,48 L50,74", **st)],
        "menu": [k.line(20, 28, 76, 28, c, sw), k.line(20, 48, 76, 48, c, sw), k.line(20, 68, 76, 68, c, sw)],
        # a large and a small letter A: the text size
        "textsize": [pth("M12,78 L34,20 L56,78", **st), k.line(20, 58, 48, 58, c, sw),
                     pth("M58,78 L71,44 L84,78", **st), k.line(63, 66, 79, 66, c, sw)],
    }
    return "".join(G[name])


def app_icons():
    for name, g, c in [("IconNewsfeed", "newsfeed", k.CORAL), ("IconMessage", "message", k.ACCENT_LIGHT),
                       ("IconNotification", "notification", k.HONEY), ("IconSetting", "setting", k.LILAC),
                       ("IconProfile", "profile", k.SAGE)]:
        gid, fid = k.uid("g"), k.uid("sh")
        defs = k.linear(gid, k.light(c, 0.06), k.shade(c, 0.05)) + k.soft_shadow_filter(fid, blur=6, dy=5, opacity=0.2)
        body = (k.rect(12, 8, 136, 136, f"url(#{gid})", rx=40, filter=f"url(#{fid})")
                + k.rect(12, 8, 136, 60, "#ffffff", rx=40, opacity=0.12)
                + k.group([glyph(g, "#ffffff", 8)], transform="translate(32,28) scale(1)"))
        add(name, 160, 160, body, defs)


def line_icons():
    for name, g in [("IconBack", "back"), ("IconClose", "close"), ("IconComment", "comment"), ("IconLike", "heart"),
                    ("IconSend", "send"), ("IconCompose", "compose"), ("IconMore", "more"), ("IconArrowDown", "down"),
                    ("IconCheck", "check"), ("IconMusic", "music"), ("IconSound", "sound"), ("IconLanguage", "language"),
                    ("IconSave", "save"), ("IconCredits", "credits"), ("IconReset", "reset"), ("IconAchievement", "trophy"),
                    ("IconPicture", "picture"), ("IconPlus", "plus"), ("IconLock", "lock"), ("IconHome", "home"),
                    ("IconDelete", "delete"), ("IconLink", "link"), ("IconNext", "next"), ("IconSkip", "skip"), ("IconMenu", "menu"),
                    ("IconTextSize", "textsize"),
                    ("IconSpeak", "speak")]:
        add(name, 96, 96, glyph(g, k.INK_SOFT, 7))
    add("IconLikeOn", 96, 96, k.path(k.heart_path(48, 50, 28), k.ROSE) + k.path(k.heart_path(40, 40, 8), "#ffffff", opacity=0.45))
    add("IconArrowDownAccent", 96, 96, glyph("down", k.ACCENT, 8))
    add("IconBackWhite", 96, 96, glyph("back", "#ffffff", 8))
    add("IconCloseWhite", 96, 96, glyph("close", "#ffffff", 8))


# ---------------------------------------------------------------- shapes

def shapes():
    # red dot with a white ring
    add("Reddot", 48, 48, k.circle(24, 24, 22, "#ffffff") + k.circle(24, 24, 17, k.RED) + k.circle(19, 19, 5, "#ffffff", opacity=0.35))
    # unread badge: a red pill behind the count (stretch horizontally)
    add("Badge", 72, 56, k.rect(2, 2, 68, 52, "#ffffff", rx=26) + k.rect(6, 6, 60, 44, k.RED, rx=22), border=(28, 28, 28, 28))
    add("BadgeAccent", 72, 56, k.rect(2, 2, 68, 52, "#ffffff", rx=26) + k.rect(6, 6, 60, 44, k.ACCENT, rx=22), border=(28, 28, 28, 28))
    # buttons
    for name, fill, stroke, shade_c in [("ButtonPrimary", k.ACCENT, None, k.shade(k.ACCENT, 0.06)),
                                        ("ButtonSecondary", "#ffffff", k.ACCENT, k.LINE),
                                        ("ButtonWarm", k.CORAL, None, k.shade(k.CORAL, 0.08)),
                                        ("ButtonDisabled", "#dfe4e9", None, "#cdd4db")]:
        fid = k.uid("sh")
        body = (k.rect(8, 10, 344, 104, shade_c, rx=52, filter=f"url(#{fid})")
                + k.rect(8, 6, 344, 102, fill, rx=51, stroke=stroke, stroke_width=4 if stroke else None))
        add(name, 360, 124, body, k.soft_shadow_filter(fid, blur=5, dy=3, opacity=0.14), border=(60, 60, 60, 60))
    # round icon button (close / back on pictures)
    add("RoundButton", 112, 112, k.circle(56, 56, 50, "#ffffff", opacity=0.92) + k.circle(56, 56, 50, "none", stroke=k.LINE, stroke_width=3))
    # toggles: track with knob, on and off
    for name, track, kx in [("ToggleOn", k.ACCENT, 118), ("ToggleOff", "#d8dee4", 46)]:
        fid = k.uid("sh")
        body = (k.rect(4, 10, 156, 76, track, rx=38)
                + k.circle(kx, 48, 32, "#ffffff", filter=f"url(#{fid})"))
        if name == "ToggleOn":
            body += k.path("M30,48 L40,58 L58,38", "none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", stroke_linejoin="round", opacity=0.8)
        add(name, 164, 96, body, k.soft_shadow_filter(fid, blur=3, dy=2, opacity=0.25))
    add("ToggleTrackOn", 164, 96, k.rect(4, 10, 156, 76, k.ACCENT, rx=38), border=(40, 40, 40, 40))
    add("ToggleTrackOff", 164, 96, k.rect(4, 10, 156, 76, "#d8dee4", rx=38), border=(40, 40, 40, 40))
    fid = k.uid("sh")
    add("ToggleKnob", 80, 80, k.circle(40, 38, 32, "#ffffff", filter=f"url(#{fid})"), k.soft_shadow_filter(fid, blur=3, dy=2, opacity=0.25))
    # chat bubbles, nine-slice: rounded cards with the corner next to the speaker kept tight;
    # the other party on the left (white with a hairline), the player on the right (accent pale)
    def bubble(w, h, tight_left, fill, stroke=None):
        r, t = 34, 10
        rl, rr = (t, r) if tight_left else (r, t)
        d = (f"M{2 + rl},2 H{w - 2 - rr} Q{w - 2},2 {w - 2},{2 + rr} V{h - 2 - r} Q{w - 2},{h - 2} {w - 2 - r},{h - 2} "
             f"H{2 + r} Q2,{h - 2} 2,{h - 2 - r} V{2 + rl} Q2,2 {2 + rl},2Z")
        return k.path(d, fill, stroke=stroke, stroke_width=2 if stroke else None)
    add("BubbleOther", 120, 104, bubble(120, 104, True, "#ffffff", k.LINE), border=(40, 40, 40, 40))
    add("BubblePlayer", 120, 104, bubble(120, 104, False, k.ACCENT_PALE), border=(40, 40, 40, 40))
    add("BubblePlayerAccent", 120, 104, bubble(120, 104, False, k.ACCENT), border=(40, 40, 40, 40))
    # the like in a chat: a big soft heart
    add("LikeHeart", 200, 200, k.path(k.heart_path(100, 104, 76), k.ROSE) + k.path(k.heart_path(100, 112, 64), k.shade(k.ROSE, 0.05), opacity=0.35)
        + k.ellipse(66, 70, 18, 12, "#ffffff", opacity=0.5, transform="rotate(-30 66 70)"))
    add("LikeHeartBig", 400, 400, k.path(k.heart_path(200, 208, 152), "#ffffff", opacity=0.95)
        + k.path(k.heart_path(200, 208, 132), k.ROSE) + k.ellipse(140, 140, 30, 20, "#ffffff", opacity=0.5, transform="rotate(-30 140 140)"))
    add("HeartEmpty", 96, 96, k.path(k.heart_path(48, 50, 28), "none", stroke=k.INK_SOFT, stroke_width=7, stroke_linejoin="round"))
    add("HeartFilled", 96, 96, k.path(k.heart_path(48, 50, 28), k.ROSE, stroke=k.ROSE, stroke_width=7, stroke_linejoin="round")
        + k.ellipse(36, 38, 7, 5, "#ffffff", opacity=0.5, transform="rotate(-30 36 38)"))
    # typing indicator: a bubble with three dots, and one dot for animating
    add("Typing", 180, 100, k.path("M12,6 H130 Q174,6 174,50 Q174,94 130,94 H50 Q6,94 6,50 V12 Q6,6 12,6Z", "#ffffff", stroke=k.LINE, stroke_width=2)
        + k.circle(58, 50, 11, k.MUTED) + k.circle(94, 50, 11, k.ACCENT_LIGHT) + k.circle(130, 50, 11, k.MUTED, opacity=0.6))
    add("TypingDot", 32, 32, k.circle(16, 16, 11, k.MUTED))
    # notification banner card
    fid = k.uid("sh")
    add("Banner", 240, 200, k.rect(20, 16, 200, 160, "#ffffff", rx=40, filter=f"url(#{fid})")
        + k.rect(20, 16, 12, 160, k.ACCENT_LIGHT, rx=6, opacity=0), k.soft_shadow_filter(fid, blur=10, dy=6, opacity=0.18),
        border=(64, 60, 64, 64))
    # the period marker between two scripts of a conversation: dots around a small moon
    add("PeriodMarker", 600, 60, k.line(40, 30, 250, 30, k.LINE, 4) + k.line(350, 30, 560, 30, k.LINE, 4)
        + k.circle(300, 30, 18, k.BUTTER) + k.circle(308, 24, 15, "#ffffff")
        + k.circle(270, 30, 4, k.MUTED) + k.circle(330, 30, 4, k.MUTED))
    # cards and panels
    fid = k.uid("sh")
    add("Card", 200, 200, k.rect(16, 12, 168, 168, "#ffffff", rx=36, filter=f"url(#{fid})"),
        k.soft_shadow_filter(fid, blur=8, dy=4, opacity=0.10), border=(60, 56, 60, 64))
    add("CardFlat", 120, 120, k.rect(0, 0, 120, 120, "#ffffff", rx=36), border=(40, 40, 40, 40))
    add("CardTinted", 120, 120, k.rect(0, 0, 120, 120, k.ACCENT_PALE, rx=36), border=(40, 40, 40, 40))
    fid = k.uid("sh")
    add("Popup", 240, 240, k.rect(20, 16, 200, 200, "#ffffff", rx=56, filter=f"url(#{fid})"),
        k.soft_shadow_filter(fid, blur=14, dy=8, opacity=0.2), border=(84, 80, 84, 88))
    add("InputField", 120, 120, k.rect(2, 2, 116, 116, "#f4f6f8", rx=38, stroke=k.LINE, stroke_width=3), border=(42, 42, 42, 42))
    add("Divider", 16, 4, k.rect(0, 0, 16, 4, k.LINE))
    add("Dim", 16, 16, k.rect(0, 0, 16, 16, "#1e2730", opacity=0.45))
    add("White", 16, 16, k.rect(0, 0, 16, 16, "#ffffff"))
    # page-view dots
    add("PageDot", 32, 32, k.circle(16, 16, 9, "#cfd6dd"))
    add("PageDotActive", 56, 32, k.rect(4, 7, 48, 18, k.ACCENT, rx=9))
    # avatar ring for round avatars, and a mask
    add("AvatarRing", 256, 256, k.circle(128, 128, 122, "none", stroke="#ffffff", stroke_width=12))
    add("AvatarMask", 256, 256, k.circle(128, 128, 128, "#ffffff"))
    # picture placeholder frame on cards (rounded corners over a picture)
    add("PictureFrame", 120, 120, k.rect(2, 2, 116, 116, "none", rx=32, stroke=k.LINE, stroke_width=3), border=(40, 40, 40, 40))
    # read-more fade at the bottom of folded text
    gid = k.uid("fade")
    add("FadeBottom", 16, 120, k.rect(0, 0, 16, 120, f"url(#{gid})"),
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
        f'<stop offset="1" stop-color="#ffffff" stop-opacity="1"/></linearGradient>')
    # the drag hint hand and the tap hint ring used by the ending and transition screens
    add("TapHint", 160, 160, k.circle(80, 80, 70, "none", stroke="#ffffff", stroke_width=6, opacity=0.8)
        + k.circle(80, 80, 40, "#ffffff", opacity=0.5))


def wallpaper():
    w, h = 1080, 1920
    gid = k.uid("bg")
    defs = k.linear(gid, "#fdf7f1", "#eef6fa")
    body = [k.rect(0, 0, w, h, f"url(#{gid})")]
    for cx, cy, r, c, o in [(120, 260, 260, k.PEACH, 0.55), (980, 520, 300, k.SKY, 0.7), (200, 1350, 340, k.MINT, 0.5),
                            (900, 1650, 280, k.LAVENDER, 0.55), (560, 980, 180, k.BUTTER, 0.35)]:
        body.append(k.circle(cx, cy, r, c, opacity=o))
    for sx, sy in [(300, 520), (760, 300), (840, 1180), (260, 1000), (620, 1500)]:
        body.append(k.star(sx, sy, 14, 6, "#ffffff", opacity=0.9))
    add("Wallpaper", w, h, "".join(body), defs)
    body = [k.rect(0, 0, w, h, "#f6f7f9")]
    add("ScreenBackground", 16, 16, k.rect(0, 0, 16, 16, "#f6f7f9"))
    # the cover strip at the top of a profile: soft waves in the palette
    cw, ch = 1080, 420
    gid = k.uid("cv")
    cover = [k.rect(0, 0, cw, ch, f"url(#{gid})"),
             k.path(f"M0,260 C200,200 380,320 560,260 C740,200 900,300 1080,240 L1080,{ch} L0,{ch}Z", k.PEACH, opacity=0.8),
             k.path(f"M0,330 C220,280 420,380 620,320 C800,270 940,350 1080,310 L1080,{ch} L0,{ch}Z", k.MINT, opacity=0.8),
             k.circle(880, 110, 56, "#ffffff", opacity=0.6), k.circle(180, 90, 26, "#ffffff", opacity=0.5)]
    cover += [k.star(x, y, 12, 5, "#ffffff", opacity=0.9) for x, y in [(320, 80), (640, 140), (980, 200), (90, 200)]]
    add("ProfileCover", cw, ch, "".join(cover), k.linear(gid, "#cfe6f3", "#e8e2f7"))
    # header bar of the app screens
    add("HeaderBar", 120, 200, k.rect(0, 0, 120, 200, "#ffffff") + k.rect(0, 196, 120, 4, k.LINE), border=(4, 4, 4, 8))


def main():
    k.clear_folder(FOLDER)
    logos()
    app_icons()
    line_icons()
    shapes()
    wallpaper()
    k.render_all(jobs)
    with open(os.path.join(k.ASSETS, FOLDER, "Slices.json"), "w") as f:
        json.dump({"about": "nine-slice borders in picture pixels, as the Image component's border: left, bottom, right, top; "
                   "use with \"imageType\": \"Sliced\"", "slices": slices}, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
