#!/usr/bin/env bash
# A fault in generated content is named at the story source line that wrote it: lint on a copy
# with a broken post row and a broken script link points at the post() and L() lines of the
# day's source (found here by text, not through the map), and the game's start-up fault and
# its reload notice under --watch name the same line. A copy without the map, or with a map that does not parse, keeps the generated
# places alone.
set -u
tool="$1/phonetale-tool"
game="$1/phonetale"
src="$2"
dir=$(mktemp -d)
trap 'exec 7>&- 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$src/assets" "$dir/content"
days="tools/story/days_a.py"
post_src=$(grep -n '^post(104, ' "$src/$days" | cut -d: -f1)
node_src=$(grep -n '^    L(MOM, "到了沒"' "$src/$days" | cut -d: -f1)
[ -n "$post_src" ] && [ -n "$node_src" ] || fail "fixture lines not found in $days"
post_line=$(grep -n '^104,' "$dir/content/CSV/Post.csv" | cut -d: -f1)
# Post 104 by an account that does not exist; node 500102 (the line above) links nowhere.
sed -i '/^104,/s/^104,[0-9]*,/104,29999,/' "$dir/content/CSV/Post.csv"
python3 - "$dir/content/MessageJson/D01_Mom_Arrived.json" <<'PY' || fail "fixture edit"
import json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
node = next(n for n in doc["Contents"] if n["NodeID"] == 500102)
node["Links"] = [509999]
json.dump(doc, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False, indent=1)
PY

cp "$dir/content/CSV/Post.csv" "$dir/Post.csv"
"$tool" lint --content "$dir/content" --no-pictures >"$dir/lint" 2>/dev/null && fail "broken content passes lint"
grep -q "^CSV/Post.csv:$post_line \[AccountID\] error: .* (written at $days:$post_src)$" "$dir/lint" ||
  fail "post row not placed at $days:$post_src: $(grep -e 'Post.csv' "$dir/lint" | head -3)"
grep -q "^MessageJson/D01_Mom_Arrived.json:[0-9]* \[node 500102 Links\] error: .* (written at $days:$node_src)$" "$dir/lint" ||
  fail "script node not placed at $days:$node_src: $(grep -e 'D01_Mom_Arrived' "$dir/lint" | head -3)"

# The game stops at a post row it cannot read and says where it was written.
sed -i '/^104,/s/^104,29999,\([^,]*\),[0-9]*,/104,29999,\1,lots,/' "$dir/content/CSV/Post.csv"
"$game" --headless --assets "$dir/content" --data-dir "$dir/data" --script /dev/null >"$dir/game.out" 2>&1 &&
  fail "the game starts on a broken table"
grep -q "line $post_line .*(written at $days:$post_src)" "$dir/game.out" ||
  fail "start-up fault without its source line: $(tail -5 "$dir/game.out")"

# The running game reloads the broken row, keeps the old content and shows where it was written.
cp -r "$src/assets" "$dir/live"
mkfifo "$dir/commands"
"$game" --headless --watch --assets "$dir/live" --data-dir "$dir/live-data" --script "$dir/commands" \
  >"$dir/live.out" 2>"$dir/live.err" &
exec 7>"$dir/commands"
answered() {
  for _ in $(seq 1 100); do
    [ "$(grep -c '^\[' "$dir/live.out")" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "the game does not answer ($(tail -3 "$dir/live.err"))"
}
printf 'frames 2\ndump stack\n' >&7
answered 1
sed -i '/^104,/s/,356,/,lots,/' "$dir/live/CSV/Post.csv"
sleep 0.2
printf 'frames 1\nwait 0.2\nframes 3\ndump tree Canvas/ReloadError\ndump stack\n' >&7
answered 2
exec 7>&-
wait
grep -q "\"text\": \"The changed content does not load.*Post line $post_line column 4.*(written at $days:$post_src)" "$dir/live.out" ||
  fail "the reload notice does not name the source line: $(grep Reload "$dir/live.err")"

# Without a map, or with a broken one, the findings are the same and name no source line.
cp "$dir/Post.csv" "$dir/content/CSV/Post.csv"
sed 's/ (written at [^)]*)$//' "$dir/lint" >"$dir/expected"
for map in none broken; do
  if [ $map = none ]; then rm "$dir/content/SourceMap.json"; else echo '{"Files":[' >"$dir/content/SourceMap.json"; fi
  "$tool" lint --content "$dir/content" --no-pictures >"$dir/lint.$map" 2>/dev/null
  cmp -s "$dir/expected" "$dir/lint.$map" || fail "lint with map $map: $(diff "$dir/expected" "$dir/lint.$map" | head -5)"
done
echo "source map: ok"
