#!/usr/bin/env bash
# explore plays the shipped story on the game's own engine and reaches every ending of the
# ending table (at least five, graded by who is at the door) and all sixteen achievements, exhaustively, with no dead end, nothing past day 20, and every flag
# raised. In a sanitizer build (Debug, about forty times slower) the full search would take
# minutes; there it runs under a time bound and only has to finish cleanly and report.
set -u
tool="$1/phonetale-tool"
assets="$2/assets"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if grep -q '^PHONETALE_SANITIZE:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null; then
  "$tool" explore --content "$assets" --max-seconds 20 >"$out" 2>&1; rc=$?
  [ $rc -le 1 ] || fail "explore exit $rc: $(tail -5 "$out")"
  grep -q '^explored [0-9]* states in' "$out" || fail "no summary: $(head -5 "$out")"
  grep -Eq '^ending +1 ' "$out" || fail "no ending table: $(cat "$out")"
  echo "story explore (bounded, sanitizer build): ok"
  exit 0
fi

"$tool" explore --content "$assets" >"$out" 2>&1 || fail "explore exit $?: $(cat "$out")"
grep -q '(every choice tried)' "$out" || fail "explore was not exhaustive: $(head -3 "$out")"
endings=$(tail -n +2 "$assets/CSV/Ending.csv" | cut -d, -f1 | tr -d '\r')
[ "$(echo "$endings" | wc -w)" -ge 5 ] || fail "only $(echo "$endings" | wc -w) endings in the table"
for id in $endings; do
  grep -Eq "^ending +$id +yes" "$out" || fail "ending $id not reached"
  # each ending's line: the choices on its first path, how many paths reach it, and the share
  # of the story's text that path shows
  grep -Eq "^ending +$id +yes +[0-9]+ +[1-9][0-9.e+]* +[1-9][0-9]* of [1-9][0-9]* \([0-9]+%\)$" "$out" ||
    fail "ending $id figures: $(grep -E "^ending +$id " "$out")"
done
for id in $(seq 1 16); do
  grep -Eq "^achievement +$id +yes" "$out" || fail "achievement $id not reached"
done
grep -q '^dead ends (a day that cannot be finished): 0$' "$out" || fail "dead ends: $(cat "$out")"
grep -q '^paths past day 20: 0$' "$out" || fail "past day 20: $(cat "$out")"
grep -q '^flags raised: [0-9]*; never raised: none$' "$out" || fail "flags: $(grep flags "$out")"
grep -q '^posts shown: [0-9]*; never shown: none$' "$out" || fail "posts: $(grep posts "$out")"
grep -q '^script nodes reached: [0-9]*; never reached: none$' "$out" || fail "nodes: $(grep nodes "$out")"
echo "story explore: ok"
