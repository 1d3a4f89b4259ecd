#!/usr/bin/env bash
# The game binary's headless driver: scripts from a file and from standard input, exit status
# 1 with a clear message on a failed expectation, screenshots written, the tree dumped as JSON.
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --version | grep -q '^phonetale '
"$game" --help | grep -q -- '--headless'
if "$game" --size 12 2>"$work/err"; then echo "a bad size was accepted"; exit 1; fi
grep -q -- "--size needs WIDTHxHEIGHT" "$work/err"

cat >"$work/ok.txt" <<'SCRIPT'
# a comment, then a blank line

frames 3
seconds 0.5
expect Canvas/ButtonGallery/Primary visible
tap Canvas/ButtonGallery/Primary
key back
screenshot shot.png
dump tree Canvas/ButtonGallery/Icon
SCRIPT
(cd "$work" && "$game" --headless --gallery Gallery/Button --script ok.txt >dump.json 2>/dev/null)
test -s "$work/shot.png"
grep -q '"picture": "Gallery/Star"' "$work/dump.json"

status=0
printf 'expect Canvas/ButtonGallery/Nothing visible\nframes 1\n' |
    "$game" --headless --gallery Gallery/Button --script - >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "a failed expectation exited $status"; exit 1; }
grep -q "stdin:1: expected 'Canvas/ButtonGallery/Nothing' to be visible, but it is missing" "$work/err"
echo ok
