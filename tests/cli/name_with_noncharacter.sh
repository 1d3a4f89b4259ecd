#!/usr/bin/env bash
# A name holding a noncharacter (A U+FFFF B) is confirmed like any other: the game goes on to
# the home screen with that name, instead of aborting in the line breaker.
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'frames 5\ntype Loading.NameInput A\xef\xbf\xbfB\nframes 2\ntap Loading.NameConfirmButton\nframes 30\ntap Loading.AvatarConfirmButton\nframes 60\ndump stack\ndump state\n' |
    "$game" --headless --seed 1 --data-dir "$work/data" --script - >"$work/out" 2>"$work/err" ||
    { echo "the game failed:"; tail -5 "$work/err"; exit 1; }
grep -q '^\["Main", ' "$work/out" || { echo "not on the home screen:"; cat "$work/out"; exit 1; }
grep -q "\"PlayerName\":\"A$(printf '\xef\xbf\xbf')B\"" "$work/out" || { echo "the name was not kept"; exit 1; }
echo ok
