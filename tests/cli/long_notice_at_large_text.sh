#!/usr/bin/env bash
# The longest message of the text dialog, the notice that progress cannot be saved on a full
# disk, at the largest text size: the dialog grows to it, every character of it is drawn (none
# cut away, no ellipsis) and it ends above the dialog's button, which stays inside the dialog.
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A store holding a save (the player "A" on day 1) and the text size of 130%.
mkdir -p "$work/full"
python3 - "$work/full/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
db.execute("INSERT INTO prefs VALUES ('Save', 'CgFBEAIYASoCCALgAwHoAwG4BAo=')")
db.execute("INSERT INTO prefs VALUES ('comfort.textSize', 130)")
db.commit()
db.close()
PY
dialog=Canvas/UIController/TextPopup/Dialog
script=$"frames 90\ndump stack\ndump tree $dialog\ndump glyphs $dialog/Content\n"
# No file may grow, so the store cannot be written and the notice comes up; the output goes
# through a pipe, since the limit holds for every file the game writes.
(ulimit -f 0; printf '%b' "$script" | LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 \
    "$game" --headless --seed 1 --data-dir "$work/full" --script - 2>/dev/null) | cat >"$work/out"

python3 - "$work/out" <<'PY'
import json, sys
text = open(sys.argv[1]).read()
decoder, values, i = json.JSONDecoder(), [], 0
while i < len(text):
    if text[i] in "[{":
        value, i = decoder.raw_decode(text, i)
        values.append(value)
    else:
        i += 1
stack, dialog, glyphs = values
assert stack[-1] == "TextPopup", stack
def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)
def box(node):
    x, y, w, h = node["rect"]
    return x, y, x + w, y + h
content, button = child(dialog, "Content"), child(dialog, "OneButton")
left, bottom, right, top = box(dialog)
cl, cb, cr, ct = box(content)
bl, bb, br, bt = box(button)
assert content["sizeScale"] == "1.300000", content
assert left <= cl and cr <= right and bottom <= cb and ct <= top, ("message outside the dialog", dialog["rect"], content["rect"])
assert bottom <= bb and bt < cb, ("button outside the dialog or over the message", button["rect"], content["rect"])
drawn = "".join(g["char"] for g in glyphs[0]["glyphs"])
whole = "".join(content["text"].split())
assert not glyphs[0]["ellipsis"] and drawn == whole, (drawn, whole)
print("ok: dialog", dialog["rect"], "message", content["rect"], "button", button["rect"])
PY
