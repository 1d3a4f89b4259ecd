#!/usr/bin/env bash
# The game under --watch, headless, fed one command batch at a time while the test edits its
# content: a changed text shows on the feed without a restart and the game state stays; a
# template's colour change is drawn; a changed script node is what the conversation offers; a
# table that does not load keeps the old content and names the fault on screen until mended.
set -u
build="$1"
source_dir="$2"
game="$build/phonetale"
work=$(mktemp -d)
cleanup() { exec 7>&- 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$source_dir/assets" "$work/content"
mkfifo "$work/commands"
"$game" --headless --seed 1 --watch --assets "$work/content" --data-dir "$work/data" --script "$work/commands" \
    >"$work/out" 2>"$work/err" &
exec 7>"$work/commands"

# The game hands changes over once none has come for a moment of real time, so each batch
# after an edit runs a frame (the watcher reads the change), waits, then runs on.
# Sends a batch and waits until its last line ("dump stack", always sent last) has answered.
answers=0
send() {
    printf '%s\ndump stack\n' "$1" >&7
    answers=$((answers + 1))
    for _ in $(seq 1 100); do
        [ "$(grep -c '^\[' "$work/out")" -ge "$answers" ] && return 0
        sleep 0.05
    done
    fail "no answer to: $1 ($(tail -3 "$work/err"))"
}
card="Canvas/UIController/Newsfeed/MainScrollView/PostRoots/PostCard"

send "frames 2
tap Loading.NameInput
type Loading.NameInput Mia
tap Loading.NameConfirmButton
frames 30
tap Loading.AvatarConfirmButton
seconds 1.2
dump state"
send "dump tree $card"
grep -q '"text": "Fresh today: strawberry' "$work/out" || fail "the first card is not the pie post"
state_before=$(grep '^{"PlayerName"' "$work/out" | tail -1 | sed 's/"SaveTime":[0-9]*,//')

# A text: the feed shows it at once; the state is the one before.
sed -i 's/Fresh today: strawberry, kiwi/Just baked: strawberry, kiwi/' "$work/content/CSV/LocalizationText.csv"
sleep 0.2
send "frames 1
wait 0.2
frames 3
dump state
dump tree $card"
grep -q '"text": "Just baked: strawberry' "$work/out" || fail "the changed text is not on the feed: $(grep Reload "$work/err")"
state_after=$(grep '^{"PlayerName"' "$work/out" | tail -1 | sed 's/"SaveTime":[0-9]*,//')
[ "$state_after" = "$state_before" ] || fail "the game state changed with the reload"
grep -q "Reload: CSV/LocalizationText.csv (" "$work/err" || fail "no reload line"

# A table that does not load: the old content stays and the fault is on screen, named by file.
cp "$work/content/CSV/LocalizationText.csv" "$work/LocalizationText.good"
printf '\r\n999999,"open quote' >>"$work/content/CSV/LocalizationText.csv"
sleep 0.2
send "frames 1
wait 0.2
frames 3
dump tree Canvas/ReloadError
dump tree $card"
grep -q '"text": "The changed content does not load.*LocalizationText line [0-9]* column [0-9]*' "$work/out" ||
    fail "the fault is not shown with its line and column: $(grep Reload "$work/err")"
[ "$(grep -o '"text": "[A-Za-z ]*: strawberry' "$work/out" | tail -1)" = '"text": "Just baked: strawberry' ] ||
    fail "the old content did not stay"
# Mended: the notice goes.
cp "$work/LocalizationText.good" "$work/content/CSV/LocalizationText.csv"
sleep 0.2
send "frames 1
wait 0.2
frames 3
expect Canvas/UIController/Newsfeed visible"
send "dump tree Canvas"
grep -q '"name": "ReloadError"' <<<"$(tail -400 "$work/out")" && fail "the fault notice stayed after the fix"

# A template's colour: the feed's background is drawn in the new colour.
magenta_share() { # the share of strongly magenta pixels in a screenshot, in per mille
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, chunks, width, height, kind = 8, b"", 0, 0, 0
while pos < len(data):
    length, tag = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if tag == b"IHDR":
        width, height, depth, kind = struct.unpack(">IIBB", body[:10])
    elif tag == b"IDAT":
        chunks += body
    pos += 12 + length
channels = {2: 3, 6: 4}[kind]
raw, stride = zlib.decompress(chunks), width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    kind_of_filter, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind_of_filter == 1: line[i] = (line[i] + left) & 255
        elif kind_of_filter == 2: line[i] = (line[i] + up) & 255
        elif kind_of_filter == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind_of_filter == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
hits = sum(1 for line in rows for x in range(0, stride, channels)
           if line[x] > 150 and line[x + 1] < 110 and line[x + 2] > 150)
print(hits * 1000 // (width * height))
PY
}
send "screenshot $work/before.png"
python3 - "$work/content/UIComponent/Newsfeed.json" <<'PY'
import json, sys
path = sys.argv[1]
t = json.load(open(path, encoding="utf-8"))
for c in t["components"]:
    if c["type"] == "Image":
        c["color"] = "#ff00ff"
json.dump(t, open(path, "w", encoding="utf-8"), ensure_ascii=False, indent=1)
PY
sleep 0.2
send "frames 1
wait 0.2
frames 3
screenshot $work/after.png"
before=$(magenta_share "$work/before.png")
after=$(magenta_share "$work/after.png")
[ "$before" -lt 5 ] && [ "$after" -gt 50 ] || fail "the feed's new colour is not drawn (magenta per mille: $before before, $after after)"

# A script node: Cate's first answer offers the new text in her conversation.
python3 - "$work/content/MessageJson/D01_Cate_Address.json" <<'PY'
import json, sys
path = sys.argv[1]
t = json.load(open(path, encoding="utf-8"))
for node in t["Contents"]:
    if node["NodeID"] == 500205:
        node["TID"] = 10010  # "Like"
json.dump(t, open(path, "w", encoding="utf-8"), ensure_ascii=False, indent=1)
PY
sleep 0.2
send "frames 1
wait 0.2
frames 3
tap Main.MessageButton
frames 30
tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102
frames 40
dump tree Canvas/UIController/Message/ChatArea/OptionLayout/OptionContent/Option0"
grep -B40 '"name": "Option0"' "$work/out" | grep -q '"text": "Like"' || fail "the changed node is not offered"
exec 7>&-
wait
echo "hot reload: ok"
