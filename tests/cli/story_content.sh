#!/usr/bin/env bash
# The shipped story passes its own checks: lint is clean, graph draws every day, and a
# whole playthrough (the warm answer everywhere) scripted through the story console ends in
# ending 1. A copy with a trailing line break in the trigger table fails lint at that line.
set -u
tool="$1/phonetale-tool"
assets="$2/assets"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" lint --content "$assets" >"$dir/lint" 2>"$dir/lint.err" || fail "lint exit $?: $(head -20 "$dir/lint")"
grep -q '^lint: 0 errors, 0 warnings$' "$dir/lint.err" || fail "lint: $(cat "$dir/lint.err") $(head -20 "$dir/lint")"

"$tool" graph --content "$assets" >"$dir/graph.dot" || fail "graph exit $?"
head -1 "$dir/graph.dot" | grep -q '^digraph story {' || fail "graph: $(head -2 "$dir/graph.dot")"
for day in 1 10 20; do grep -q "subgraph cluster_day$day " "$dir/graph.dot" || fail "no cluster for day $day"; done
grep -q 'label="ENDING 3"' "$dir/graph.dot" || fail "graph has no ending 3"

out=$( (cat "$2/tests/cli/story_playthrough.cmds"; printf 'events\nachievements\n') |
  "$tool" play --content "$assets" 2>"$dir/play.err") || fail "play exit $?"
grep -q '^ERROR' "$dir/play.err" && fail "the playthrough hit errors: $(grep '^ERROR' "$dir/play.err" | head -5)"
echo "$out" | grep -q '{"ending":1}' || fail "the playthrough did not end in ending 1: $(echo "$out" | tail -2)"
echo "$out" | tail -1 | grep -q '"12":true' || fail "ending 1's achievement: $(echo "$out" | tail -1)"

mkdir -p "$dir/broken"
cp -r "$assets/CSV" "$assets/MessageJson" "$dir/broken/"
lines=$(grep -c '' "$dir/broken/CSV/Trigger.csv")
printf '\r\n' >>"$dir/broken/CSV/Trigger.csv"
"$tool" lint --content "$dir/broken" --no-pictures >"$dir/broken.out" 2>/dev/null; rc=$?
[ $rc -eq 1 ] || fail "broken content lint exit $rc"
grep -q "^CSV/Trigger.csv:$((lines + 1)) error: an empty line loads as a record with id 0" "$dir/broken.out" \
  || fail "no empty-line error: $(head -5 "$dir/broken.out")"
echo "story content: ok"
